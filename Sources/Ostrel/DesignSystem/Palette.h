#pragma once

#include "ViewKit/Color.h"

#include <cstdint>

namespace ostrel {

// The fixed colours of the notch, the welcome and permission views and the pill buttons and
// fields: each resolves to its light or dark value by the appearance it is drawn in.
struct Palette {
    // 0xRRGGBB values, opaque.
    static viewkit::Color dynamic(std::uint32_t light, std::uint32_t dark);
    static viewkit::Color dynamicAlpha(std::uint32_t light, double lightAlpha, std::uint32_t dark, double darkAlpha);

    static inline const viewkit::Color background = dynamic(0xFAFAFA, 0x161618);
    static inline const viewkit::Color surface = dynamic(0xFFFFFF, 0x1E1E21);
    static inline const viewkit::Color ink = dynamic(0x25232A, 0xF2F1F3);
    static inline const viewkit::Color secondary = dynamic(0x74717A, 0xA19EA6);
    static inline const viewkit::Color muted = dynamic(0x98969D, 0x77747C);
    static inline const viewkit::Color border = dynamic(0xE8E5E2, 0x2E2D31);
    // Darkens a light surface with ink, lightens a dark one with white.
    static inline const viewkit::Color hover = dynamicAlpha(0x25232A, 0.04, 0xFFFFFF, 0.05);
    static inline const viewkit::Color success = dynamic(0x5E8C6A, 0x7FB08B);
    static inline const viewkit::Color notchInk = dynamic(0x1C1B20, 0xF4F2EF);
    static inline const viewkit::Color notchSecondary = dynamicAlpha(0x1C1B20, 0.62, 0x9C99A2, 1.0);
    static inline const viewkit::Color notchInverse = dynamic(0xF6F3EC, 0x111114);
    // Lighter than a light panel, darker than a dark one.
    static inline const viewkit::Color notchChip = dynamicAlpha(0xFFFFFF, 0.6, 0x000000, 0.6);
};

} // namespace ostrel
