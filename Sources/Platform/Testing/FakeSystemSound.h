#pragma once

#include "Platform/SystemSound.h"

#include <QStringList>

namespace platform {

// Records the sounds played; knows the same names as the real one.
class FakeSystemSound final : public SystemSound {
public:
    bool play(const QString& name) override;

    QStringList played;
};

} // namespace platform
