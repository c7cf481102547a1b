#include "OstrelCore/Notch/MenuBarSpace.h"

#include <algorithm>

namespace ostrel::MenuBarSpace {

Free freeWidth(
    double notchMinX, double notchMaxX, double screenMinX, double screenMaxX, const std::vector<Range>& occupied)
{
    double rightLimit = screenMaxX;
    double leftLimit = screenMinX;
    bool right = false;
    bool left = false;
    for (const Range& range : occupied) {
        if (range.lower >= notchMaxX - 1) {
            rightLimit = right ? std::min(rightLimit, range.lower) : range.lower;
            right = true;
        }
        if (range.upper <= notchMinX + 1) {
            leftLimit = left ? std::max(leftLimit, range.upper) : range.upper;
            left = true;
        }
    }
    return {std::max(0.0, notchMinX - leftLimit), std::max(0.0, rightLimit - notchMaxX)};
}

} // namespace ostrel::MenuBarSpace
