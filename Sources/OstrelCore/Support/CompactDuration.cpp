#include "OstrelCore/Support/CompactDuration.h"

#include <cmath>
#include <limits>

namespace ostrel {

QString compactDuration(double seconds)
{
    qint64 whole = 0;
    if (seconds >= double(std::numeric_limits<qint64>::max()))
        whole = std::numeric_limits<qint64>::max();
    else if (seconds > 0)
        whole = qint64(std::trunc(seconds));

    if (whole < 60)
        return QStringLiteral("%1s").arg(whole);
    if (whole < 3600)
        return QStringLiteral("%1m").arg(whole / 60);
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole % 3600 / 60;
    if (whole % 3600 == 0)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
}

} // namespace ostrel
