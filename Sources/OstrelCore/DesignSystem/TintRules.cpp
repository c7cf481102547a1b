#include "OstrelCore/DesignSystem/TintRules.h"

#include <algorithm>

namespace ostrel {

SRGBColor TintRules::lightShade(const SRGBColor& base)
{
    const SRGBColor::HSB hsb = base.hsb();
    return SRGBColor::fromHSB({hsb.hue, std::min(hsb.saturation * 1.15, 1.0), 0.4});
}

SRGBColor TintRules::pastel(const SRGBColor& color)
{
    const SRGBColor::HSB hsb = color.hsb();
    return SRGBColor::fromHSB({hsb.hue, std::min(hsb.saturation * 0.48, 0.42), 0.8});
}

} // namespace ostrel
