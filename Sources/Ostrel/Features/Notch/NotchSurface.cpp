#include "Ostrel/Features/Notch/NotchSurface.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double grainOpacity = 0.035;

// The grain as the screen blend at 3.5 % draws it, baked once into white of that much alpha:
// screen(a, g) at opacity o is a + o·g·(1 − a), which is white at alpha o·g laid over a. The
// plain source-over of the baked tile costs a fraction of a per-pixel blend mode on every frame.
const QImage& screenedGrain()
{
    static const QImage baked = [] {
        QImage image = Grain::image().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = line[x];
                const double grain = qGray(pixel) / 255.0 * qAlpha(pixel) / 255.0;
                line[x] = qRgba(255, 255, 255, qRound(grainOpacity * grain * 255));
            }
        }
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return baked;
}

} // namespace

View NotchSurface::body() const
{
    if (solid)
        return ColorView(Color::black()).allowsHitTesting(false);
    ThemePalette glass = palette(theme, AccentColor::ember);
    if (!glass.isDark)
        glass = palette(AppTheme::graphite, AccentColor::ember);
    const View band
        = Rectangle()
              .fill(LinearGradient {{{{Color::black(), 0}, {Color::black(), 0.7}, {Color::black().opacity(0), 1}}}})
              .frame(std::nullopt, notchHeight + 14);
    return ZStack(Alignment::top,
        {
            VisualEffect {VisualEffect::Material::hudWindow},
            ColorView(glass.glassTint.opacity(0.88)),
            Image(screenedGrain()).resizable(Image::Resizing::tile),
            band,
        })
        .allowsHitTesting(false);
}

} // namespace ostrel
