#include "Ostrel/DesignSystem/Components/PastelCard.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Shape.h"

#include <QPainter>
#include <map>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double grainOpacity = 0.07;

// The grain as the multiply blend at 7 % lays it on the card's opaque fill, baked once into black
// of that much alpha: multiply(p, g) at opacity o is p·(1 − o·(1 − g)), which is black at alpha
// o·(1 − g) laid over p.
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

// The pastel with its grain as one opaque tile, made once per colour: the card fills its outline
// with it in one pass, with no layer, no per-pixel blend mode and no second fill over the first.
QImage grainedPastel(const QColor& pastel)
{
    constexpr std::size_t capacity = 16;
    thread_local DrawingCaches::Releasable<std::map<QRgb, QImage>> tiles;
    return DrawingCaches::keptOrMade(*tiles, pastel.rgba(), capacity, [&] {
        QImage tile(multipliedGrain().size(), QImage::Format_ARGB32_Premultiplied);
        tile.setDevicePixelRatio(multipliedGrain().devicePixelRatio());
        tile.fill(pastel);
        QPainter(&tile).drawImage(0, 0, multipliedGrain());
        return tile;
    });
}

} // namespace

View PastelCard::body(View content) const
{
    const Shape shape = RoundedRectangle(radius, Continuous);
    const Color white = Color::white();
    return content.colorScheme(ColorScheme::light)
        .background(ZStack({
            // The pastel is the same in either appearance.
            shape.fill(ImagePaint {grainedPastel(Tint::pastel(tint).resolve(ColorScheme::dark))}),
            shape.fill(LinearGradient {Gradient {{{white.opacity(hovering ? 0.2 : 0.12), 0}, {Color::clear(), 0.5}}}}),
        }))
        // The rim is drawn over the content and must not take its clicks.
        .overlay(shape.strokeBorder(white.opacity(0.18), 1).allowsHitTesting(false));
}

} // namespace ostrel
