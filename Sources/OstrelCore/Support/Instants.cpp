#include "OstrelCore/Support/Instants.h"

#include <cmath>

namespace ostrel {

QDateTime instantAfter(const QDateTime& origin, double seconds)
{
    if (!std::isfinite(seconds) || std::fabs(seconds) > longestSpanSeconds)
        return origin;
    return origin.addMSecs(std::llround(seconds * 1000.0));
}

} // namespace ostrel
