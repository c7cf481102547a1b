#include "OstrelCore/Services/RecapScheduler.h"

#include <cmath>
#include <limits>

namespace ostrel {

bool RecapScheduler::shouldShow(int minuteOfDay, int recapMinute, const LocalDay& today,
    const std::optional<LocalDay>& lastShown, double workedSeconds, double idleSeconds, bool enabled)
{
    return enabled && minuteOfDay >= recapMinute && (!lastShown || *lastShown != today)
        && workedSeconds >= minimumWorkSeconds && idleSeconds < 60;
}

QString RecapScheduler::compact(double seconds)
{
    const double whole = std::trunc(seconds);
    const qint64 s = (std::isfinite(whole) && whole > 0)
        ? qint64(std::min(whole, double(std::numeric_limits<qint64>::max() / 2)))
        : 0;
    if (s < 3600)
        return QStringLiteral("%1m").arg(s / 60);
    const qint64 hours = s / 3600;
    const qint64 rest = s % 3600;
    if (rest < 60)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(rest / 60);
}

} // namespace ostrel
