#include "Ostrel/DesignSystem/Components/PastelCard.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "ViewKit/Shape.h"

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double grainOpacity = 0.07;

// The grain as the multiply blend at 7 % lays it on the card's opaque fill, baked once into black
// of that much alpha: multiply(p, g) at opacity o is p·(1 − o·(1 − g)), which is black at alpha
// o·(1 − g) laid over p. Filling the outline with the baked tile takes no layer and no per-pixel
// blend mode, where the blend composed a picture of every piece of the card.
const QImage& multipliedGrain()
{
    static const QImage baked = [] {
        QImage image = Grain::image().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgba(0, 0, 0, qRound(grainOpacity * (255 - qGray(line[x])) * qAlpha(line[x]) / 255.0));
        }
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return baked;
}

} // namespace

View PastelCard::body(View content) const
{
    const Shape shape = RoundedRectangle(radius, Continuous);
    const Color white = Color::white();
    return content.colorScheme(ColorScheme::light)
        .background(ZStack({
            shape.fill(Tint::pastel(tint)),
            shape.fill(ImagePaint {multipliedGrain()}),
            shape.fill(LinearGradient {Gradient {{{white.opacity(hovering ? 0.2 : 0.12), 0}, {Color::clear(), 0.5}}}}),
        }))
        // The rim is drawn over the content and must not take its clicks.
        .overlay(shape.strokeBorder(white.opacity(0.18), 1).allowsHitTesting(false));
}

} // namespace ostrel
