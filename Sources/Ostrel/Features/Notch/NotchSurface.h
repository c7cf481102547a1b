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
};

} // namespace ostrel
