#pragma once

#include "Ostrel/DesignSystem/AppTheme.h"
#include "ViewKit/View.h"

namespace ostrel {

// The background of the notch shape: plain black, or a dark tinted glass whose top band stays
// black where the notch sits. Light themes never tint the notch.
struct NotchSurface {
    AppTheme theme = AppTheme::graphite;
    double notchHeight = 0;
    bool solid = false;

    viewkit::View body() const;

    // The glass as views: the tint, the grain and the band. The surface draws them once into a
    // kept picture of the band and one tile of grain, and repeats it under the shape.
    static viewkit::View glass(AppTheme theme, double notchHeight);
};

} // namespace ostrel
