#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The auto-scroll speeds, slowest first (the order the arrow keys step through).
enum class PrompterSpeed { slow, normal, fast };

template <>
struct RawValues<PrompterSpeed> {
    static constexpr std::array cases {
        std::pair {PrompterSpeed::slow, "Slow"},
        std::pair {PrompterSpeed::normal, "Normal"},
        std::pair {PrompterSpeed::fast, "Fast"},
    };
};

// Points a second at the reference font size; the rate grows in proportion to the font.
constexpr double pointsPerSecond(PrompterSpeed speed, double fontSize)
{
    constexpr double referenceFontSize = 26;
    const double atReference = speed == PrompterSpeed::slow ? 16 : speed == PrompterSpeed::normal ? 26 : 40;
    return atReference * fontSize / referenceFontSize;
}

} // namespace ostrel
