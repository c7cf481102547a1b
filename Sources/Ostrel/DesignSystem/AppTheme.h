#pragma once

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/ThemePalette.h"

namespace platform {
class UserDefaults;
}

namespace ostrel {

// The main window's themes: the three dark ones are glass over a blur, the light ones opaque.
enum class AppTheme { graphite, midnight, slate, cream, gray };

template <>
struct RawValues<AppTheme> {
    static constexpr std::array cases {
        std::pair {AppTheme::graphite, "graphite"},
        std::pair {AppTheme::midnight, "midnight"},
        std::pair {AppTheme::slate, "slate"},
        std::pair {AppTheme::cream, "cream"},
        std::pair {AppTheme::gray, "gray"},
    };
};

// The user-defaults key of the main window's theme.
inline constexpr const char* appThemeKey = "appTheme";

ThemePalette palette(AppTheme theme, AccentColor accent);
// The palette of the theme stored under "appTheme" and the accent under "accentColor" (graphite
// and ember when absent or unknown).
ThemePalette storedPalette(const platform::UserDefaults& defaults);
// The same, read in a view's body from the stored defaults of its environment, so that the view
// redraws when another page writes either key.
ThemePalette storedPalette();

} // namespace ostrel
