#pragma once

#include "Platform/OpenWithApplication.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace platform {

// Records the addresses opened with a chosen application; `works` says whether starting it does.
class FakeOpenWithApplication final : public OpenWithApplication {
public:
    bool open(const QUrl& url, const QString& application) override
    {
        if (!works)
            return false;
        opened.append({url, application});
        return true;
    }

    bool works = true;
    QList<std::pair<QUrl, QString>> opened;
};

} // namespace platform
