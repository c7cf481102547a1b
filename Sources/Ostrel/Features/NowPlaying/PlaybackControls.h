#pragma once

#include "OstrelCore/NowPlaying/NowPlayingCommand.h"
#include "ViewKit/Color.h"
#include "ViewKit/View.h"

namespace ostrel {

class NowPlayingCenter;

// Play or pause with next, and previous in the large size, each sent through the centre.
struct PlaybackControls {
    enum class Size { large, small };

    NowPlayingCenter& center;
    viewkit::Color tint;
    Size size;

    viewkit::View body() const;

private:
    viewkit::View button(
        const QString& symbol, const QString& label, const NowPlayingCommand& command, double font) const;
};

} // namespace ostrel
