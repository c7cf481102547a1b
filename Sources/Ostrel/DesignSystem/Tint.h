#pragma once

#include "OstrelCore/Models/NotchTab.h"
#include "OstrelCore/Models/SystemMode.h"
#include "ViewKit/Color.h"

#include <QColor>

#include <cstdint>

namespace ostrel {

// The notch tabs' own colours: bright in the dark appearance, a deep shade of the same hue
// (brightness 0.4) in the light one, so text and dots in a tint stay readable on both.
class Tint {
    // 0xRRGGBB is the dark-appearance colour; the top byte is ignored.
    static viewkit::Color make(std::uint32_t hex);

public:
    static inline const viewkit::Color rewind = make(0xC792EA);
    static inline const viewkit::Color today = make(0xEE8A5A);
    static inline const viewkit::Color apps = make(0x8F86F2);
    static inline const viewkit::Color memory = make(0x58C27D);
    static inline const viewkit::Color storage = make(0x56A8E8);
    static inline const viewkit::Color scripts = make(0x5CC8B8);
    static inline const viewkit::Color shelf = make(0xE9B949);
    static inline const viewkit::Color notifications = make(0xA8D86E);
    static inline const viewkit::Color clipboard = make(0xE2708F);
    static inline const viewkit::Color music = make(0xF0716B); // when the track gives no artwork colour

    // A soft fill of the colour's dark-appearance hue, the same in both appearances.
    static viewkit::Color pastel(const viewkit::Color& color);
    // A tint of the same kind from an artwork colour.
    static viewkit::Color adaptive(const QColor& color);
    // The open panel's colour for a tab (music: the fixed tint; artwork colours are the view's).
    static viewkit::Color forTab(NotchTab tab, SystemMode systemMode);
};

} // namespace ostrel
