#pragma once

#include <QtGlobal>

namespace ostrel {

// The wait from `nowMs` (on a monotonic clock) to the next multiple of `intervalMs` that is at
// least half an interval away. A repeating step that keeps to this grid wakes with the coarse
// timers of whole seconds whenever the interval divides a second, instead of on a phase of its own.
qint64 msUntilGridPoint(qint64 nowMs, qint64 intervalMs);

} // namespace ostrel
