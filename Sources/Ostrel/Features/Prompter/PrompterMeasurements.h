#pragma once

#include <algorithm>

namespace ostrel {

// The laid-out script's height, handed up from the scroller's text to the session.
struct ContentHeight {
    using Value = double;
    static double defaultValue() { return 0; }
    static void reduce(double& combined, double next) { combined = std::max(combined, next); }
};

// The top edge of the current word within the laid-out script.
struct CurrentWordY {
    using Value = double;
    static double defaultValue() { return 0; }
    static void reduce(double& combined, double next) { combined = std::max(combined, next); }
};

} // namespace ostrel
