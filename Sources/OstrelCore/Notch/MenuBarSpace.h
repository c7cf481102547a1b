#pragma once

#include <utility>
#include <vector>

namespace ostrel {

// Room in the top bar on either side of the notch, for a live activity's wings.
namespace MenuBarSpace {

// A stretch of x coordinates that something in the bar covers.
struct Range {
    double lower = 0;
    double upper = 0;
};

struct Free {
    double left = 0;
    double right = 0;
    bool operator==(const Free&) const = default;
};

// The free width between the notch and the nearest occupied range (or the screen's edge) on each
// side. A range that reaches 1 point into the notch still counts for its side; one that straddles
// the notch counts for neither.
Free freeWidth(
    double notchMinX, double notchMaxX, double screenMinX, double screenMaxX, const std::vector<Range>& occupied);

} // namespace MenuBarSpace

} // namespace ostrel
