#include "Ostrel/Features/About/AppInfo.h"

namespace ostrel {

QString AppInfo::version()
{
    return version(QStringLiteral(TAVRIN_SHORT_VERSION), QStringLiteral(TAVRIN_BUILD_VERSION));
}

QString AppInfo::version(const std::optional<QString>& shortVersion, const std::optional<QString>& build)
{
    return shortVersion.value_or(QStringLiteral("1.0")) + QStringLiteral(" (") + build.value_or(QStringLiteral("1"))
        + QLatin1Char(')');
}

} // namespace ostrel
