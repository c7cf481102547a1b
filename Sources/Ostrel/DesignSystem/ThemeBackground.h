#pragma once

#include "Ostrel/DesignSystem/ThemePalette.h"
#include "ViewKit/View.h"

namespace ostrel {

// What lies behind the main window's content: the glass themes' blur under a translucent tint,
// or the light themes' opaque colour, with the grain over either. It never takes pointer input.
struct ThemeBackground {
    ThemePalette palette;

    viewkit::View body() const;
};

} // namespace ostrel
