#include "ViewKit/Color.h"

#include <algorithm>

namespace viewkit {

Color Color::rgb(std::uint32_t hex, double alpha)
{
    QColor c((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

Color Color::dynamic(QColor light, QColor dark)
{
    return Color(light, dark);
}

Color Color::opacity(double factor) const
{
    const auto scaled = [factor](QColor c) {
        c.setAlphaF(static_cast<float>(c.alphaF() * std::clamp(factor, 0.0, 1.0)));
        return c;
    };
    return Color(scaled(light_), scaled(dark_));
}

} // namespace viewkit
