#pragma once

#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/DesignSystem/ThemePalette.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

namespace ostrel {

// The main window's themes: the three dark ones are glass over a blur, the light ones opaque.
enum class AppTheme { graphite, midnight, slate, cream, gray };

inline constexpr std::array<AppTheme, 5> allAppThemes{AppTheme::graphite, AppTheme::midnight, AppTheme::slate,
                                                      AppTheme::cream, AppTheme::gray};

QString toString(AppTheme theme);
template <typename Enum> std::optional<Enum> fromString(const QString& raw);
template <> std::optional<AppTheme> fromString<AppTheme>(const QString& raw);

ThemePalette palette(AppTheme theme, AccentColor accent);
// The palette of the theme stored under "appTheme" and the accent under "accentColor" (graphite
// and ember when absent or unknown).
ThemePalette storedPalette(const platform::UserDefaults& defaults);

} // namespace ostrel
