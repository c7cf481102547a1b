#include "OstrelCore/Support/TimerGrid.h"

namespace ostrel {

qint64 msUntilGridPoint(qint64 nowMs, qint64 intervalMs)
{
    const qint64 wait = intervalMs - nowMs % intervalMs;
    return wait * 2 < intervalMs ? wait + intervalMs : wait;
}

} // namespace ostrel
