#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class NowPlayingCenter;

// The short notch message of a new song: small artwork, title and artist, the equaliser and the
// small controls.
struct NowPlayingPeek {
    NowPlayingCenter& center;

    viewkit::View body() const;
};

} // namespace ostrel
