#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Opens an address with one chosen installed application rather than the default handler.
class OpenWithApplication {
public:
    virtual ~OpenWithApplication() = default;
    // `application` is an installed entry's path (InstalledApplication::path). False when it is
    // not installed, takes no address, or could not be started.
    virtual bool open(const QUrl& url, const QString& application) = 0;
};

} // namespace platform
