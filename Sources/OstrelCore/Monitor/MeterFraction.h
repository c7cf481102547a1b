#pragma once

namespace ostrel {

// How full a meter is: `value` over `top`, where a top below 1 counts as 1 (a list whose largest
// row is 0 bytes), clamped to 0...1, and 0 for anything not finite.
double meterFraction(double value, double top);

} // namespace ostrel
