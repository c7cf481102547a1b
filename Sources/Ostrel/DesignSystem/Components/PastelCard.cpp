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

// The baked grain at `ratio` pixels per point. Laid over an opaque fill it darkens linearly, so a
// tile made from it at the painter's ratio is the tile of the texture's own ratio scaled, at a
// fraction of the pixels to make.
const QImage& multipliedGrain(double ratio)
{
    const QImage& grain = multipliedGrain();
    if (grain.devicePixelRatio() == ratio)
        return grain;
    constexpr std::size_t capacity = 4;
    thread_local DrawingCaches::Releasable<std::map<double, QImage>> scaled;
    return DrawingCaches::keptOrMade(*scaled, ratio, capacity, [&] {
        const QSize size = (QSizeF(grain.size()) * ratio / grain.devicePixelRatio()).toSize().expandedTo(QSize(1, 1));
        QImage image = grain.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(ratio);
        return image;
    });
}

// The pastel with its grain as one opaque tile at `ratio`, made once per colour and ratio: the card
// fills its outline with it in one pass, with no layer, no per-pixel blend mode and no second fill
// over the first.
QImage grainedPastel(const QColor& pastel, double ratio)
{
    constexpr std::size_t capacity = 16;
    thread_local DrawingCaches::Releasable<std::map<std::pair<QRgb, double>, QImage>> tiles;
    return DrawingCaches::keptOrMade(*tiles, {pastel.rgba(), ratio}, capacity, [&] {
        const QImage& grain = multipliedGrain(ratio);
        QImage tile(grain.size(), QImage::Format_ARGB32_Premultiplied);
        tile.setDevicePixelRatio(ratio);
        tile.fill(pastel);
        QPainter(&tile).drawImage(0, 0, grain);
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
            shape.fill(ImagePaint {[pastel = Tint::pastel(tint).resolve(ColorScheme::dark)](
                                       double ratio) { return grainedPastel(pastel, ratio); }}),
            shape.fill(LinearGradient {Gradient {{{white.opacity(hovering ? 0.2 : 0.12), 0}, {Color::clear(), 0.5}}}}),
        }))
        // The rim is drawn over the content and must not take its clicks.
        .overlay(shape.strokeBorder(white.opacity(0.18), 1).allowsHitTesting(false));
}

} // namespace ostrel
