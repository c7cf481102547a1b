#pragma once

#include "OstrelCore/Support/RawValue.h"
#include "ViewKit/Color.h"

namespace platform {
class UserDefaults;
}

namespace ostrel {

// The accent the user picked for the main window, the notch and the accent buttons.
enum class AccentColor { ember, ocean, violet, mint, rose, amber };

template <>
struct RawValues<AccentColor> {
    static constexpr std::array cases {
        std::pair {AccentColor::ember, "ember"},
        std::pair {AccentColor::ocean, "ocean"},
        std::pair {AccentColor::violet, "violet"},
        std::pair {AccentColor::mint, "mint"},
        std::pair {AccentColor::rose, "rose"},
        std::pair {AccentColor::amber, "amber"},
    };
};

// The environment value through which the accent buttons and the notch read the current accent;
// the root that hosts them sets it from currentAccent() on every render.
struct AccentColorKey {
    using Value = AccentColor;
    static Value defaultValue() { return AccentColor::ember; }
};

// The user-defaults key of the accent.
inline constexpr const char* accentColorKey = "accentColor";

// The accent's opaque sRGB colour.
viewkit::Color color(AccentColor accent);
// The accent stored under "accentColor", read afresh on every call; ember when absent or unknown.
AccentColor currentAccent(const platform::UserDefaults& defaults);

} // namespace ostrel
