#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class NowPlayingCenter;

// The track's artwork filling a rounded square, or a music note on the music tint without one.
struct MusicArtwork {
    const NowPlayingCenter& center;
    double size;
    double radius;

    viewkit::View body() const;
};

} // namespace ostrel
