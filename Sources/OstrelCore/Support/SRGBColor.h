#pragma once

#include <cstdint>

namespace ostrel {

// An sRGB colour by its gamma-encoded components (0 to 1), with the hue, saturation and
// brightness model that colour pickers use.
struct SRGBColor {
    double red = 0;
    double green = 0;
    double blue = 0;

    struct HSB {
        double hue = 0; // 0 to 1, a full turn
        double saturation = 0;
        double brightness = 0;
    };

    // 0xRRGGBB; bits above 23 are ignored.
    static SRGBColor hex(std::uint32_t value);
    static SRGBColor fromHSB(const HSB& hsb);
    HSB hsb() const;
    // Each component as a byte: times 255, truncated toward zero (no rounding); components outside
    // 0 to 1 are clamped first.
    std::uint32_t truncatedHex() const;

    bool operator==(const SRGBColor&) const = default;
};

} // namespace ostrel
