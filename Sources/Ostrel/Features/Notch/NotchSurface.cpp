#include "Ostrel/Features/Notch/NotchSurface.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Image.h"
#include "ViewKit/ViewHost.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double grainOpacity = 0.035;
// How far the black band reaches below the notch.
constexpr double bandReach = 14;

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

ThemePalette glassPalette(AppTheme theme)
{
    const ThemePalette glass = palette(theme, AccentColor::ember);
    return glass.isDark ? glass : palette(AppTheme::graphite, AccentColor::ember);
}

// The glass as it is drawn behind the shape: a shape lower than the band lays the band out past
// its bottom edge and the tint to its own height.
View behindShape(AppTheme theme, double notchHeight)
{
    return ColorView(Color::clear()).background(NotchSurface::glass(theme, notchHeight));
}

// The glass drawn once for a tint, notch and pixel ratio: for shapes as tall as the band, at a
// size that covers the shapes asked for so far, so that the shape springing open shows a part
// of the same picture on most of its frames; for a lower shape (the closed notch), at its size.
// Each is a grain tile wider than asked: the grain is tiled from the root's origin, and the part
// shown starts where the shape's own place puts it in the tile.
class KeptGlass {
public:
    const QImage& covering(AppTheme theme, double notchHeight, double ratio, QSizeF shape, QSizeF shown)
    {
        const Key key {glassPalette(theme).glassTint.resolve(ColorScheme::dark).rgba(), notchHeight, ratio};
        const double tile = screenedGrain().deviceIndependentSize().width();
        if (shape.height() < notchHeight + bandReach) {
            if (low_.key != key || low_.size != shape)
                low_ = {key, shape, draw(theme, notchHeight, ratio, shape, tile)};
            return low_.image;
        }
        const bool same = tall_.key == key;
        if (same && tall_.size.width() >= shown.width() && tall_.size.height() >= shown.height())
            return tall_.image;
        const auto step = [](double side) { return std::ceil(side / sizeStep) * sizeStep; };
        QSizeF wanted(step(shown.width()), step(shown.height()));
        if (same)
            wanted = wanted.expandedTo(tall_.size);
        tall_ = {key, wanted, draw(theme, notchHeight, ratio, wanted, tile)};
        return tall_.image;
    }
    void clear() { *this = {}; }

private:
    static constexpr double sizeStep = 128;
    struct Key {
        QRgb tint = 0;
        double notchHeight = -1;
        double ratio = 0;
        bool operator==(const Key&) const = default;
    };
    struct Picture {
        Key key;
        QSizeF size;
        QImage image;
    };
    static QImage draw(AppTheme theme, double notchHeight, double ratio, QSizeF size, double tile)
    {
        // The glass's views, behind the shape, as wide again as one tile of grain.
        const View glass = behindShape(theme, notchHeight).frame(size.width() + tile, size.height());
        return render(glass, {QSizeF(size.width() + tile, size.height()), ratio}).image;
    }
    Picture low_, tall_;
};

} // namespace

View NotchSurface::glass(AppTheme theme, double notchHeight)
{
    const View band
        = Rectangle()
              .fill(LinearGradient {{{{Color::black(), 0}, {Color::black(), 0.7}, {Color::black().opacity(0), 1}}}})
              .frame(std::nullopt, notchHeight + bandReach);
    return ZStack(Alignment::top,
        {
            ColorView(glassPalette(theme).glassTint.opacity(0.88)),
            Image(screenedGrain()).resizable(Image::Resizing::tile),
            band,
        });
}

View NotchSurface::body() const
{
    if (solid)
        return ColorView(Color::black()).allowsHitTesting(false);
    const AppTheme tinted = theme;
    const double notch = notchHeight;
    return ZStack({
                      VisualEffect {VisualEffect::Material::hudWindow},
                      Canvas([tinted, notch](CanvasContext& context) {
                          QPainter& painter = context.painter;
                          QRectF area(QPointF(0, 0), context.size);
                          if (painter.hasClipping())
                              area &= painter.clipBoundingRect();
                          if (area.isEmpty())
                              return;
                          const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
                          thread_local DrawingCaches::Releasable<KeptGlass> kept;
                          const QImage& image
                              = kept->covering(tinted, notch, ratio, context.size, QSizeF(area.right(), area.bottom()));
                          // On whole device pixels, so that the picture is copied, not resampled.
                          const auto whole = [ratio](double points) { return std::round(points * ratio) / ratio; };
                          const double tile = screenedGrain().deviceIndependentSize().width();
                          const double phase = whole(context.origin.x() - std::floor(context.origin.x() / tile) * tile);
                          const QRectF pixels(QPointF(whole(area.left()), whole(area.top())),
                              QPointF(whole(area.right()), whole(area.bottom())));
                          const QRectF source = pixels.translated(phase, 0);
                          painter.drawImage(pixels, image, QRectF(source.topLeft() * ratio, source.size() * ratio));
                      }),
                  })
        .allowsHitTesting(false);
}

} // namespace ostrel
