#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// Five rising bars that light up with the microphone level.
struct LevelDots {
    float level = 0;

    static constexpr int bars = 5;
    // Whether bar `index` (0…4) is lit at `level`.
    static bool isLit(int index, float level) { return level > float(index) / float(bars); }

    viewkit::View body() const;
};

} // namespace ostrel
