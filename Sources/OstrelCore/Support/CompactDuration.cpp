#include "OstrelCore/Support/CompactDuration.h"

#include "OstrelCore/Support/Instants.h"

namespace ostrel {

QString compactDuration(double seconds)
{
    const qint64 whole = wholeSeconds(seconds);
    if (whole < 60)
        return QStringLiteral("%1s").arg(whole);
    if (whole < 3600)
        return QStringLiteral("%1m").arg(whole / 60);
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole % 3600 / 60;
    // Seconds past the hour are not shown, so a remainder under a minute reads as the whole hour.
    if (minutes == 0)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

} // namespace ostrel
