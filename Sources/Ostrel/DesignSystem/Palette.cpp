#include "Ostrel/DesignSystem/Palette.h"

namespace ostrel {

viewkit::Color Palette::dynamic(std::uint32_t light, std::uint32_t dark)
{
    return dynamicAlpha(light, 1.0, dark, 1.0);
}

viewkit::Color Palette::dynamicAlpha(std::uint32_t light, double lightAlpha, std::uint32_t dark, double darkAlpha)
{
    return viewkit::Color::dynamic(viewkit::Color::rgb(light, lightAlpha).resolve(viewkit::ColorScheme::light),
        viewkit::Color::rgb(dark, darkAlpha).resolve(viewkit::ColorScheme::light));
}

} // namespace ostrel
