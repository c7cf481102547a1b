#pragma once

#include "OstrelCore/Support/SRGBColor.h"

namespace ostrel {

// How a tab's tint turns into its other shades: a deep shade of the same hue for light
// backgrounds, and a soft pastel fill for cards, the same in both appearances.
struct TintRules {
    // The light-appearance shade of a tint whose dark-appearance colour is `base`.
    static SRGBColor lightShade(const SRGBColor& base);
    static SRGBColor pastel(const SRGBColor& color);
    // The 0xRRGGBB that an artwork colour becomes a tint of (components truncated to bytes).
    static std::uint32_t adaptiveHex(const SRGBColor& color) { return color.truncatedHex(); }
};

} // namespace ostrel
