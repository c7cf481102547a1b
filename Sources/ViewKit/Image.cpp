#include "ViewKit/Image.h"

#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Element.h"
#include "ViewKit/SymbolTable.h"

#include <QGlyphRun>
#include <QHash>

#include <cmath>
#include <map>
#include <tuple>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>

namespace viewkit {

namespace {

// A symbol's box is a little taller than the font size, as icon glyphs fill their em square.
constexpr double symbolScale = 1.2;

// Bitmaps drawn smaller than they are (art, icons, thumbnails) are scaled once for the pixel size
// they are drawn at and kept: a frame that draws them again copies pixels instead of filtering the
// whole bitmap down, which the painter would spread over threads of its own on every frame.
class ScaledBitmaps {
public:
    static const QImage& of(const QImage& bitmap, QSize pixels)
    {
        thread_local DrawingCaches::Releasable<std::map<Key, QImage>> cache;
        return DrawingCaches::keptOrMade(*cache, Key {bitmap.cacheKey(), pixels.width(), pixels.height()}, capacity,
            [&] { return bitmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
    }

private:
    static constexpr std::size_t capacity = 256;
    using Key = std::tuple<qint64, int, int>;
};

// A tiled bitmap is made a pixmap once and kept: making it on every frame converts and scans all
// of its pixels.
const QPixmap& tilePixmap(const QImage& bitmap)
{
    constexpr std::size_t capacity = 16;
    thread_local DrawingCaches::Releasable<std::map<qint64, QPixmap>> cache;
    return DrawingCaches::keptOrMade(*cache, bitmap.cacheKey(), capacity, [&] { return QPixmap::fromImage(bitmap); });
}

// A tiled bitmap drawn at another scale than its own (a texture of two pixels per point in a window
// of one) is filtered anew over the whole area on every frame. The filtered pattern repeats with
// the tile's period in device pixels, so one period is drawn once, the same way, and copied after.
// Only where the copy gives exactly what the filtered drawing does: the painter only scales, by
// a step the filter takes without rounding, the bitmap's period and the area's edges fall on whole
// device pixels, and the area holds a whole period. False, having drawn nothing, otherwise.
bool drawScaledTiles(QPainter& painter, const QRectF& area, const QPixmap& tile)
{
    const auto whole = [](double v) { return v == std::round(v); };
    const QTransform m = painter.deviceTransform();
    const double bitmapRatio = tile.devicePixelRatio();
    if (m.type() > QTransform::TxScale || m.m11() != m.m22() || m.m11() <= 0 || !whole(bitmapRatio)) {
        return false;
    }
    const double scale = m.m11() / bitmapRatio;
    const QSizeF period = QSizeF(tile.size()) * scale;
    const QRectF device = m.mapRect(area);
    if (scale == 1 || !whole(65536 / scale) || !whole(period.width()) || !whole(period.height()) || !whole(area.x())
        || !whole(area.y()) || !whole(device.left()) || !whole(device.top()) || !whole(device.right())
        || !whole(device.bottom()) || device.width() < period.width() || device.height() < period.height()) {
        return false;
    }
    const double deviceRatio = painter.device()->devicePixelRatio();
    const auto phase = [](double v, double p) { return std::fmod(std::fmod(v, p) + p, p); };
    using Key = std::tuple<qint64, double, double, double, double, double, double>;
    constexpr std::size_t capacity = 16;
    thread_local DrawingCaches::Releasable<std::map<Key, QPixmap>> cache;
    const Key key {tile.cacheKey(), m.m11(), deviceRatio, phase(m.dx(), period.width()), phase(m.dy(), period.height()),
        phase(device.left(), period.width()), phase(device.top(), period.height())};
    const QPixmap& copy = DrawingCaches::keptOrMade(*cache, key, capacity, [&] {
        // The device pixels of one period from the area's top left, drawn as the area draws them.
        QImage once(period.toSize(), QImage::Format_ARGB32_Premultiplied);
        once.fill(Qt::transparent);
        QPainter p(&once);
        p.setRenderHints(painter.renderHints());
        p.setTransform(m * QTransform::fromTranslate(-device.left(), -device.top()));
        p.drawTiledPixmap(area, tile, area.topLeft());
        p.end();
        once.setDevicePixelRatio(deviceRatio);
        return QPixmap::fromImage(once);
    });
    // Drawn without scaling: the copy's pixels land on the device's one for one.
    painter.save();
    painter.resetTransform();
    painter.drawTiledPixmap(painter.deviceTransform().inverted().mapRect(device), copy, QPointF(0, 0));
    painter.restore();
    return true;
}

// Draws `bitmap` into `target`, from a copy scaled to its pixel size when the painter only moves
// and scales and the bitmap is drawn smaller than it is.
void drawBitmap(QPainter& painter, const QRectF& target, const QImage& bitmap, bool smooth)
{
    const QTransform& transform = painter.worldTransform();
    const QRectF pixels = transform.mapRect(target);
    const QSize size(qRound(pixels.width()), qRound(pixels.height()));
    if (!smooth || transform.type() > QTransform::TxScale || size.isEmpty()
        || (size.width() >= bitmap.width() && size.height() >= bitmap.height())) {
        painter.drawImage(target, bitmap);
        return;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(pixels.topLeft(), ScaledBitmaps::of(bitmap, size));
    painter.restore();
}

class ImageNode final : public Node {
public:
    explicit ImageNode(Image::Content content)
        : content_(std::move(content))
    {
    }

    void build(Element& self) const override { self.info.symbol = content_.symbol; }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const QSizeF natural = naturalSize(self);
        if (!content_.resizable) {
            return natural;
        }
        const double w = p.width.value_or(natural.width()), h = p.height.value_or(natural.height());
        if (!content_.contentMode || natural.isEmpty()) {
            return {std::isinf(w) ? natural.width() : w, std::isinf(h) ? natural.height() : h};
        }
        const double sx = w / natural.width(), sy = h / natural.height();
        double scale = *content_.contentMode == ContentMode::fit ? std::min(sx, sy) : std::max(sx, sy);
        if (std::isinf(scale)) {
            scale = std::isinf(sx) ? sy : sx;
        }
        if (std::isinf(scale)) {
            scale = 1;
        }
        return {natural.width() * scale, natural.height() * scale};
    }

    void paint(const Element& self, QPainter& painter) const override
    {
        const QRectF f = self.frame();
        if (!content_.symbol.isEmpty()) {
            const Environment& env = self.environment();
            paintSymbol(painter, content_.symbol, f, env.foreground.brush(f, env.colorScheme, painter));
            return;
        }
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, content_.smooth);
        if (content_.resizable && content_.resizing == Image::Resizing::tile) {
            const QPixmap& tile = tilePixmap(content_.bitmap);
            if (!drawScaledTiles(painter, f, tile)) {
                painter.drawTiledPixmap(f, tile, f.topLeft());
            }
        } else {
            drawBitmap(painter, f, content_.bitmap, content_.smooth);
        }
        painter.restore();
    }

    QString kind() const override { return QStringLiteral("Image"); }

private:
    QSizeF naturalSize(const Element& self) const
    {
        if (!content_.symbol.isEmpty()) {
            const double side = self.environment().font.size * symbolScale;
            return {side, side};
        }
        return content_.bitmap.deviceIndependentSize();
    }

    Image::Content content_;
};

} // namespace

Image::Image(QImage image)
    : Image([&] {
        Content content;
        content.bitmap = std::move(image);
        return content;
    }())
{
}
Image::Image(Content content)
    : View(std::make_shared<const ImageNode>(content))
    , content_(std::move(content))
{
}

Image Image::file(const QString& path)
{
    return Image(QImage(path));
}

Image Image::system(const QString& symbolName)
{
    Content content;
    content.symbol = symbolName;
    return Image(std::move(content));
}

Image Image::resizable(Resizing mode) const
{
    Content content = content_;
    content.resizable = true;
    content.resizing = mode;
    return Image(std::move(content));
}

Image Image::aspectRatio(ContentMode mode) const
{
    Content content = content_;
    content.contentMode = mode;
    return Image(std::move(content));
}

Image Image::interpolation(bool smooth) const
{
    Content content = content_;
    content.smooth = smooth;
    return Image(std::move(content));
}

namespace {

// A symbol's ligature shaped once per size (shaping it for every frame cost more than drawing it).
struct ShapedSymbol {
    QList<QGlyphRun> glyphs; // from the line's top-left corner
    QSizeF size;
};

const ShapedSymbol& shapedSymbol(const QString& ligature, int pixelSize)
{
    thread_local QHash<std::pair<QString, int>, ShapedSymbol> shaped;
    const auto key = std::pair(ligature, pixelSize);
    if (const auto it = shaped.constFind(key); it != shaped.cend()) {
        return *it;
    }
    QTextLayout layout(ligature, symbolFont(pixelSize));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedSymbol symbol;
    if (line.isValid()) {
        symbol = {line.glyphRuns(), QSizeF(line.horizontalAdvance(), line.height())};
    }
    return *shaped.insert(key, std::move(symbol));
}

} // namespace

QFont symbolFont(int pixelSize)
{
    Font::registerFonts();
    QFont font(QString::fromLatin1(SymbolTable::fontFamily));
    font.setPixelSize(pixelSize);
    return font;
}

void paintSymbol(QPainter& painter, const QString& name, const QRectF& box, const QBrush& brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const auto ligature = SymbolTable::ligature(name);
    if (!ligature) {
        SymbolTable::reportUnknown(name);
        // A neutral placeholder: a small rounded outline in the symbol's colour.
        const double side = std::min(box.width(), box.height()) * 0.6;
        const QRectF r(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        painter.setPen(QPen(brush, std::max(1.0, side / 10)));
        painter.drawRoundedRect(r, side / 4, side / 4);
        painter.restore();
        return;
    }
    const ShapedSymbol& symbol
        = shapedSymbol(*ligature, std::max(1, int(std::round(std::min(box.width(), box.height())))));
    // Centred in the box as a line of text would be.
    const QPointF origin(
        box.x() + (box.width() - symbol.size.width()) / 2, box.y() + (box.height() - symbol.size.height()) / 2);
    painter.setPen(QPen(brush, 0));
    for (const QGlyphRun& run : symbol.glyphs) {
        painter.drawGlyphRun(origin, run);
    }
    painter.restore();
}

} // namespace viewkit
