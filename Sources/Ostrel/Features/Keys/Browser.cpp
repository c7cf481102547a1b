#include "Ostrel/Features/Keys/Browser.h"

#include "Platform/Linux/DefaultApplications.h"
#include "Platform/Linux/KnownApplications.h"

namespace ostrel {

std::optional<QString> Browser::defaultBrowser()
{
    using platform::DefaultApplications;
    const DefaultApplications::Associations associations
        = DefaultApplications::read(DefaultApplications::standardFiles(DefaultApplications::desktopNames()));
    // A web address is a secure one first; a desktop that names a browser only for plain ones still has one.
    for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http"}) {
        if (const QStringList ids = associations.value(QString::fromLatin1(type)); !ids.isEmpty())
            return platform::KnownApplications::identifier(ids.first());
    }
    return std::nullopt;
}

std::optional<qint64> Browser::closeTabs(const QStringList&, const QString&)
{
    return std::nullopt;
}

bool Browser::reuseTab(const QStringList&, const QUrl&, const QString&)
{
    return false;
}

} // namespace ostrel
