#include "Platform/Linux/ClockBootTime.h"

#include <ctime>

namespace platform {

std::optional<QDateTime> ClockBootTime::bootInstant() const
{
    timespec wall {};
    timespec sinceBoot {};
    // The time since boot counts suspended time too, as the wall clock does.
    if (clock_gettime(CLOCK_REALTIME, &wall) != 0 || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return std::nullopt;
    const qint64 seconds = qint64(wall.tv_sec) - sinceBoot.tv_sec - (wall.tv_nsec < sinceBoot.tv_nsec ? 1 : 0);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace platform
