#pragma once

#include "ViewKit/Color.h"

namespace ostrel {

class NowPlayingCenter;

// The music views' colour: the tint of the artwork's accent colour, else the fixed music tint.
viewkit::Color musicTint(const NowPlayingCenter& center);

} // namespace ostrel
