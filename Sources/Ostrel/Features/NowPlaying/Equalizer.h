#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

namespace ostrel {

// Four bars that dance while music plays, at most 30 frames a second and only while shown; still
// bars while paused or when the desktop asks for less motion.
struct Equalizer {
    bool playing;
    viewkit::Color color;

    // The height of bar `index` at `seconds` since 2001-01-01 UTC: between 3 and 12.
    static double barHeight(int index, double seconds);
    static constexpr double restingHeight = 3 + 9 * 0.3;

    viewkit::View body() const;
};

} // namespace ostrel
