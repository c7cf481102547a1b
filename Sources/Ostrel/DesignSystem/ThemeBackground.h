#pragma once

#include "Ostrel/DesignSystem/ThemePalette.h"
#include "Platform/WindowBackdrop.h"
#include "ViewKit/View.h"

namespace ostrel {

// What lies behind the main window's content: the glass themes' blur under a translucent tint,
// or the light themes' opaque colour, with the grain over either. It never takes pointer input.
struct ThemeBackground {
    ThemePalette palette;

    // The palette as the window can show it: the glass themes' tint is drawn whole where the
    // desktop cannot show through a window (no compositor), and over what lies behind otherwise,
    // blurred where the compositor offers it.
    static ThemePalette onBackdrop(ThemePalette palette, platform::WindowBackdrop::Capability capability);

    viewkit::View body() const;
};

} // namespace ostrel
