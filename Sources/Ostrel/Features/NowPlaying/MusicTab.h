#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The notch's music tab: the playing track with its artwork, position and controls, or why there
// is none.
struct MusicTab {
    AppModel& model;

    viewkit::View body() const;

private:
    viewkit::View empty(const viewkit::Color& tint) const;
    viewkit::View playing(const viewkit::Color& tint) const;
};

} // namespace ostrel
