#pragma once

#include <QString>

namespace ostrel {

// Clock-style duration text: whole seconds as "m:ss" below an hour, else "h:mm:ss".
// Fractions are cut off; negative values and values that are not a number show as "0:00".
QString formatClock(double seconds);

} // namespace ostrel
