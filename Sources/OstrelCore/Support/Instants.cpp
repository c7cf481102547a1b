#include "OstrelCore/Support/Instants.h"

#include <cmath>
#include <limits>

namespace ostrel {

qint64 wholeSeconds(double seconds)
{
    // Compared before converting: a double beyond the integer range (or NaN) has no defined conversion.
    if (!(seconds > 0))
        return 0;
    if (seconds >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    return qint64(std::trunc(seconds));
}

QDateTime instantAfter(const QDateTime& origin, double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > longestSpanSeconds)
        return origin;
    return origin.addMSecs(std::llround(seconds * 1000.0));
}

} // namespace ostrel
