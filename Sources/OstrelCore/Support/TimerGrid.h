#pragma once

#include <QtGlobal>

namespace ostrel {

// The wait from `nowMs` (on a monotonic clock) to the next multiple of `intervalMs` that is at
// least half an interval away. A repeating step that keeps to this grid wakes with the coarse
// timers of whole seconds whenever the interval divides a second, instead of on a phase of its own.
qint64 msUntilGridPoint(qint64 nowMs, qint64 intervalMs);

// Whether a repeating step firing at `nowMs` still keeps to the grid of `intervalMs`: within an
// eighth of the interval (at least 2 ms) of a grid point, either side, as the event loop may run
// it a little late and Qt's coarse timers move it by a little either way.
bool onTimerGrid(qint64 nowMs, qint64 intervalMs);

} // namespace ostrel
