#include "OstrelCore/Support/TimerGrid.h"

#include <algorithm>

namespace ostrel {

qint64 msUntilGridPoint(qint64 nowMs, qint64 intervalMs)
{
    const qint64 wait = intervalMs - nowMs % intervalMs;
    return wait * 2 < intervalMs ? wait + intervalMs : wait;
}

bool onTimerGrid(qint64 nowMs, qint64 intervalMs)
{
    const qint64 phase = nowMs % intervalMs;
    const qint64 slack = std::max<qint64>(2, intervalMs / 8);
    return phase <= slack || intervalMs - phase <= slack;
}

} // namespace ostrel
