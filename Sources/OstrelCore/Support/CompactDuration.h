#pragma once

#include <QString>

namespace ostrel {

// A short duration for tight spaces: "45s", "12m", "2h", "1h 30m". Whole seconds only; negative
// values and values that are no number read as 0.
QString compactDuration(double seconds);

} // namespace ostrel
