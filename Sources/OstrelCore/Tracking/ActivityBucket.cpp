#include "OstrelCore/Tracking/ActivityBucket.h"

#include "OstrelCore/Support/Instants.h"

#include <algorithm>

namespace ostrel {

double ActivityBucket::fraction() const
{
    const double length = secondsBetween(start, end);
    if (length <= 0)
        return 0;
    return std::min(seconds / length, 1.0);
}

size_t qHash(const ActivityBucket& b, size_t seed)
{
    return qHashMulti(seed, b.start, b.end, b.seconds);
}

} // namespace ostrel
