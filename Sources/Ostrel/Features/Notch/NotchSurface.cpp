#include "Ostrel/Features/Notch/NotchSurface.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"

namespace ostrel {

using namespace viewkit;

View NotchSurface::body() const
{
    if (solid)
        return ColorView(Color::black()).allowsHitTesting(false);
    ThemePalette glass = palette(theme, AccentColor::ember);
    if (!glass.isDark)
        glass = palette(AppTheme::graphite, AccentColor::ember);
    const View band = Rectangle()
                          .fill(LinearGradient {{{{Color::black(), 0}, {Color::black(), 0.7}, {Color::black().opacity(0), 1}}}})
                          .frame(std::nullopt, notchHeight + 14);
    return ZStack(Alignment::top,
        {
            VisualEffect {VisualEffect::Material::hudWindow},
            ColorView(glass.glassTint.opacity(0.88)),
            Image(Grain::image()).resizable(Image::Resizing::tile).opacity(0.035).blendMode(BlendMode::screen),
            band,
        })
        .allowsHitTesting(false);
}

} // namespace ostrel
