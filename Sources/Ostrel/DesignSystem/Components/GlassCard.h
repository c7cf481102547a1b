#pragma once

#include "Ostrel/DesignSystem/ThemePalette.h"
#include "ViewKit/View.h"

namespace ostrel {

// The main window's card: a rounded fill of the palette's card colour, and in the glass themes a
// light edge that fades downwards. Applied with `view.modifier(GlassCard{palette, radius})`.
struct GlassCard {
    ThemePalette palette;
    double radius = 14;

    viewkit::View body(viewkit::View content) const;
};

} // namespace ostrel
