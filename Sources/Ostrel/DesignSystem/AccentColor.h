#pragma once

#include "ViewKit/Color.h"

#include <QString>

#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

namespace ostrel {

// The accent the user picked for the main window, the notch and the accent buttons.
enum class AccentColor { ember, ocean, violet, mint, rose, amber };

inline constexpr std::array<AccentColor, 6> allAccentColors{AccentColor::ember, AccentColor::ocean, AccentColor::violet,
                                                            AccentColor::mint,  AccentColor::rose,  AccentColor::amber};

QString toString(AccentColor accent);
template <typename Enum> std::optional<Enum> fromString(const QString& raw);
template <> std::optional<AccentColor> fromString<AccentColor>(const QString& raw);

// The accent's opaque sRGB colour.
viewkit::Color color(AccentColor accent);
// The accent stored under "accentColor", read afresh on every call; ember when absent or unknown.
AccentColor currentAccent(const platform::UserDefaults& defaults);

} // namespace ostrel
