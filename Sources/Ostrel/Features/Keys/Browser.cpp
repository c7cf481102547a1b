#include "Ostrel/Features/Keys/Browser.h"

namespace ostrel {

std::optional<qint64> Browser::closeTabs(const QStringList&, const QString&)
{
    return std::nullopt;
}

bool Browser::reuseTab(const QStringList&, const QUrl&, const QString&)
{
    return false;
}

} // namespace ostrel
