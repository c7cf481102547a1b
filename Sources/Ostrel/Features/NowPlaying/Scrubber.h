#pragma once

#include "OstrelCore/NowPlaying/NowPlayingTrack.h"
#include "ViewKit/Color.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

// The track's position with its clocks; dragging along the bar picks a position, sent on release.
// A live stream (no duration) shows a plain bar and "Live". Assistive technologies and the arrow
// keys step the position by 15 s.
struct Scrubber {
    NowPlayingTrack track;
    viewkit::Color tint;
    std::function<void(double)> seek;

    // Seconds one step of the accessibility adjustment (or an arrow key) seeks by.
    static constexpr double accessibilityStep = 15;

    // The position a drag at `x` along a bar `width` wide points at: within 0 … duration.
    static double dragPosition(double x, double width, double duration);

    viewkit::View body() const;
};

} // namespace ostrel
