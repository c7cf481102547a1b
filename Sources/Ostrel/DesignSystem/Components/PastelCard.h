#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// The notch's soft card: a pastel of the tint with grain, a white wash from the top (brighter
// while hovered) and a thin white border. Its content draws in the light appearance.
// Applied with `view.modifier(PastelCard{tint, radius, hovering})`.
struct PastelCard {
    viewkit::Color tint;
    double radius = 18;
    bool hovering = false;

    viewkit::View body(viewkit::View content) const;
};

} // namespace ostrel
