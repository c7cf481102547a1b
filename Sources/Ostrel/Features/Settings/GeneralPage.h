#pragma once

#include "Platform/WindowBackdrop.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
enum class AccentColor;
enum class AppTheme;

// The "General" settings page: the user's name, opening at login, the break reminder and its two
// thresholds, and the window's theme and accent, stored in the user defaults the window reads.
struct GeneralPage {
    AppModel* model;

    viewkit::View body() const;
    // The Theme row's caption: what the theme looks like on a desktop that offers `desktop`.
    static QString themeCaption(AppTheme theme, platform::WindowBackdrop::Capability desktop);
    // One theme's miniature window, framed in the accent when it is the stored theme.
    static viewkit::View swatch(AppTheme theme);
    // One accent's dot, ringed when it is the stored accent.
    static viewkit::View dot(AccentColor accent);
};

} // namespace ostrel
