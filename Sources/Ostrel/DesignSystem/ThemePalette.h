#pragma once

#include "ViewKit/Color.h"

namespace ostrel {

// Every colour and setting the main window's background and page controls draw with: one theme
// with one accent.
struct ThemePalette {
    viewkit::Color glassTint; // the window background layer: over the blur when glass, alone otherwise
    double glassOpacity = 1; // of glassTint over the blur
    viewkit::Color sidebar;
    viewkit::Color content; // the page area
    viewkit::Color card;
    viewkit::Color selection; // selected items and plain soft buttons
    viewkit::Color ink; // primary text and symbols
    viewkit::Color secondary;
    viewkit::Color hairline; // dividers and rules
    viewkit::Color accent;
    bool isDark = false;
    bool glass = false; // the background is a live blur of what lies behind the window
    double grain = 0; // opacity of the grain over the background; 0 draws none

    bool operator==(const ThemePalette&) const = default;
};

} // namespace ostrel
