#include "Ostrel/Features/Notch/NotchSurface.h"

#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Image.h"
#include "ViewKit/Layer.h"
#include "ViewKit/ViewHost.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"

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

// The glass drawn once for a tint, notch and pixel ratio. Below the band it repeats with the grain,
// across and down, so a shape as tall as the band shows parts of one picture a few tiles wide that
// holds the band and one tile of grain under it: the shape springing open draws nothing new. A
// lower shape (the closed notch) is drawn at its size, as its band is laid out past its bottom edge,
// and so is every shape where a tile of grain does not end on a whole device pixel.
class KeptGlass {
public:
    // In device pixels: rows from `periodTop` on repeat every `period` rows; columns repeat every
    // picture width.
    struct Picture {
        QImage image;
        int periodTop = 0;
        int period = 0;
    };

    // The width of one tile of grain, in points.
    static double tile() { return screenedGrain().deviceIndependentSize().width(); }
    static bool repeats(double notchHeight, double ratio, QSizeF shape)
    {
        const double period = tile() * ratio;
        return shape.height() >= notchHeight + bandReach && std::abs(period - std::round(period)) < 1e-6;
    }
    // A grain tile wider than the shape: the part shown starts where the shape's place puts it in the tile.
    const QImage& sized(AppTheme theme, double notchHeight, double ratio, QSizeF shape)
    {
        const Key key = keyOf(theme, notchHeight, ratio);
        if (sized_.key != key || sized_.size != shape)
            sized_ = {key, shape, draw(theme, notchHeight, ratio, QSizeF(shape.width() + tile(), shape.height()))};
        return sized_.image;
    }
    const Picture& repeating(AppTheme theme, double notchHeight, double ratio)
    {
        const Key key = keyOf(theme, notchHeight, ratio);
        if (tallKey_ == key)
            return tall_;
        const int period = qRound(tile() * ratio);
        const int bandRows = int(std::ceil((notchHeight + bandReach) * ratio));
        const int periodTop = (bandRows + period - 1) / period * period;
        const QSizeF size(tilesAcross * tile(), (periodTop + period) / ratio);
        tallKey_ = key;
        tall_ = {draw(theme, notchHeight, ratio, size), periodTop, period};
        return tall_;
    }
    void clear() { *this = {}; }

private:
    // Wide enough that a panel takes a few copies of it across.
    static constexpr int tilesAcross = 4;
    struct Key {
        QRgb tint = 0;
        double notchHeight = -1;
        double ratio = 0;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(AppTheme theme, double notchHeight, double ratio)
    {
        return {glassPalette(theme).glassTint.resolve(ColorScheme::dark).rgba(), notchHeight, ratio};
    }
    // The glass's views, behind the shape, at `size`: the grain is tiled from its top-left corner.
    static QImage draw(AppTheme theme, double notchHeight, double ratio, QSizeF size)
    {
        return render(behindShape(theme, notchHeight).frame(size.width(), size.height()), {size, ratio}).image;
    }
    struct Sized {
        Key key;
        QSizeF size;
        QImage image;
    };
    Sized sized_;
    Key tallKey_;
    Picture tall_;
};

// Copies the device pixels `area` of the repeating glass, whose columns start `phase` pixels into
// the picture, piece by piece from the picture's band and its repeating rows.
void drawRepeating(QPainter& painter, const KeptGlass::Picture& glass, const QRect& area, int phase, double ratio)
{
    const int width = glass.image.width();
    for (int y = area.top(); y <= area.bottom();) {
        const int row = y < glass.periodTop ? y : glass.periodTop + (y - glass.periodTop) % glass.period;
        const int rowEnd = y < glass.periodTop ? glass.periodTop : glass.periodTop + glass.period;
        const int rows = std::min(area.bottom() + 1 - y, rowEnd - row);
        for (int x = area.left(); x <= area.right();) {
            const int column = (x + phase) % width;
            const int columns = std::min(area.right() + 1 - x, width - column);
            painter.drawImage(QRectF(x / ratio, y / ratio, columns / ratio, rows / ratio), glass.image,
                QRectF(column, row, columns, rows));
            x += columns;
        }
        y += rows;
    }
}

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
                          const double ratio = pixelRatioOf(painter);
                          thread_local DrawingCaches::Releasable<KeptGlass> kept;
                          // On whole device pixels, so that the picture is copied, not resampled.
                          const double tile = KeptGlass::tile();
                          const double phase = context.origin.x() - std::floor(context.origin.x() / tile) * tile;
                          const QRect pixels(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
                              QPoint(qRound(area.right() * ratio) - 1, qRound(area.bottom() * ratio) - 1));
                          if (pixels.isEmpty())
                              return;
                          if (KeptGlass::repeats(notch, ratio, context.size)) {
                              drawRepeating(
                                  painter, kept->repeating(tinted, notch, ratio), pixels, qRound(phase * ratio), ratio);
                              return;
                          }
                          const QImage& image = kept->sized(tinted, notch, ratio, context.size);
                          const QRectF target(
                              pixels.x() / ratio, pixels.y() / ratio, pixels.width() / ratio, pixels.height() / ratio);
                          painter.drawImage(target, image, QRectF(pixels).translated(qRound(phase * ratio), 0));
                      }),
                  })
        .allowsHitTesting(false);
}

} // namespace ostrel
