#pragma once

#include "OstrelCore/Services/NowPlayingTrack.h"
#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

// The track's position with its clocks; dragging along the bar picks a position, sent on release.
// A live stream (no duration) shows a plain bar and "Live".
struct Scrubber {
    NowPlayingTrack track;
    viewkit::Color tint;
    std::function<void(double)> seek;

    // The position a drag at `x` along a bar `width` wide points at: within 0 … duration.
    static double dragPosition(double x, double width, double duration);

    viewkit::View body() const;
};

} // namespace ostrel
