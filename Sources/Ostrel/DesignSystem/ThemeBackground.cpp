#include "Ostrel/DesignSystem/ThemeBackground.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "ViewKit/Image.h"

namespace ostrel {

using namespace viewkit;

ThemePalette ThemeBackground::onBackdrop(ThemePalette palette, platform::WindowBackdrop::Capability capability)
{
    if (capability == platform::WindowBackdrop::Capability::opaque)
        palette.glassOpacity = 1;
    return palette;
}

View ThemeBackground::body() const
{
    const View base = palette.glass
        ? ZStack({VisualEffect{VisualEffect::Material::hudWindow}, ColorView(palette.glassTint.opacity(palette.glassOpacity))})
        : ColorView(palette.glassTint);
    // Screen lightens the dark themes a little; multiply darkens the light ones.
    const View grain = palette.grain > 0 ? Image(Grain::image())
                                               .resizable(Image::Resizing::tile)
                                               .opacity(palette.grain)
                                               .blendMode(palette.isDark ? BlendMode::screen : BlendMode::multiply)
                                         : EmptyView();
    return ZStack({base, grain}).allowsHitTesting(false);
}

} // namespace ostrel
