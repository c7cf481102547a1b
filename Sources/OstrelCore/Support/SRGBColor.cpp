#include "OstrelCore/Support/SRGBColor.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

SRGBColor SRGBColor::hex(std::uint32_t value)
{
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

SRGBColor::HSB SRGBColor::hsb() const
{
    const double high = std::max({red, green, blue});
    const double low = std::min({red, green, blue});
    const double range = high - low;
    HSB result {0, high > 0 ? range / high : 0, high};
    if (range <= 0)
        return result;
    double sixths = 0;
    if (high == red)
        sixths = std::fmod((green - blue) / range + 6, 6);
    else if (high == green)
        sixths = (blue - red) / range + 2;
    else
        sixths = (red - green) / range + 4;
    result.hue = sixths / 6;
    return result;
}

SRGBColor SRGBColor::fromHSB(const HSB& hsb)
{
    const double h = std::fmod(std::fmod(hsb.hue, 1.0) + 1, 1.0) * 6;
    const double v = hsb.brightness;
    const double c = v * hsb.saturation;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = v - c;
    const int sector = std::min(int(h), 5);
    const double table[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return {table[sector][0] + m, table[sector][1] + m, table[sector][2] + m};
}

std::uint32_t SRGBColor::truncatedHex() const
{
    const auto byte = [](double component) {
        return std::uint32_t(std::clamp(std::isfinite(component) ? component : 0.0, 0.0, 1.0) * 255);
    };
    return byte(red) << 16 | byte(green) << 8 | byte(blue);
}

} // namespace ostrel
