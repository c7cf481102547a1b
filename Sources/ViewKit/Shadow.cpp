#include "ViewKit/Shadow.h"

#include "ViewKit/BoxBlur.h"
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Element.h"
#include "ViewKit/Layer.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <utility>

namespace viewkit {

namespace {

// Shadows blurred lately, by the coverage they were blurred from: content drawn as before
// (a figure that only moves, twin shapes) takes its shadow from here instead of a new blur.
class ShadowCache {
public:
    // The shadow of `coverage` (a plane of `size`), blurred by `radius`, in `color`.
    const QImage& shadow(QSize size, int radius, std::vector<std::uint8_t>&& coverage, QRgb color)
    {
        const auto it = std::find_if(entries_.begin(), entries_.end(),
            [&](const Entry& e) { return e.size == size && e.radius == radius && e.coverage == coverage; });
        if (it != entries_.end()) {
            entries_.splice(entries_.begin(), entries_, it); // the most recent first
        } else {
            Entry entry {size, radius, std::move(coverage), {}, 0, QImage()};
            entry.blurred = entry.coverage;
            boxBlur(entry.blurred.data(), size.width(), size.width(), size.height(), 1, radius);
            bytes_ += entry.bytes();
            entries_.push_front(std::move(entry));
        }
        Entry& entry = entries_.front();
        if (entry.shadow.isNull() || entry.color != color) {
            bytes_ -= entry.bytes();
            entry.shadow = colored(entry, color);
            entry.color = color;
            bytes_ += entry.bytes();
        }
        while (bytes_ > capacity && entries_.size() > 1) {
            bytes_ -= entries_.back().bytes();
            entries_.pop_back();
        }
        return entry.shadow;
    }

    void clear() { *this = ShadowCache(); }

private:
    struct Entry {
        QSize size;
        int radius;
        std::vector<std::uint8_t> coverage; // as drawn
        std::vector<std::uint8_t> blurred;
        QRgb color;
        QImage shadow;
        std::size_t bytes() const
        {
            return coverage.size() + blurred.size() + std::size_t(std::max<qsizetype>(0, shadow.sizeInBytes()));
        }
    };
    static constexpr std::size_t capacity = 4 << 20; // bytes

    // The blurred coverage as a premultiplied picture of `color`.
    static QImage colored(const Entry& entry, QRgb color)
    {
        QRgb shade[256];
        for (int a = 0; a < 256; ++a) {
            shade[a] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), (qAlpha(color) * a + 127) / 255));
        }
        QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
        const std::uint8_t* in = entry.blurred.data();
        for (int y = 0; y < entry.size.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < entry.size.width(); ++x) {
                out[x] = shade[*in++];
            }
        }
        return image;
    }

    std::list<Entry> entries_;
    std::size_t bytes_ = 0;
};

ShadowCache& shadowCache()
{
    thread_local DrawingCaches::Releasable<ShadowCache> cache;
    return *cache;
}

// Device pixels per point rounded to an eighth of an octave, so that content that only
// breathes a little (a scale of 1.01) is drawn at one resolution and found again.
double captureScale(double scale)
{
    return std::exp2(std::round(std::log2(scale) * 8) / 8);
}

} // namespace

double blurMargin(double radius)
{
    return radius * 3 + 1;
}

namespace {

// Where the shadow of `content` goes, in its coordinates, and its size in pixels.
struct ShadowPlace {
    QRectF area;
    QSize size;
    double scale;
    double deviceRatio;
};

std::optional<ShadowPlace> placeShadow(const Element& content, const QPainter& painter, double radius)
{
    const double determinant = std::abs(painter.worldTransform().determinant());
    if (determinant <= 0) {
        return std::nullopt;
    }
    const double deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double scale = captureScale(std::sqrt(determinant) * deviceRatio);
    const double margin = blurMargin(radius);
    const QRectF bounds = content.frame().adjusted(-margin, -margin, margin, margin);
    const QSize size(
        std::max(1, int(std::ceil(bounds.width() * scale))), std::max(1, int(std::ceil(bounds.height() * scale))));
    // Whole pixels: where the painter only moves the content, the shadow lands pixel for pixel.
    return ShadowPlace {QRectF(bounds.topLeft(), QSizeF(size) / scale), size, scale, deviceRatio};
}

// The blurred shadow of `content` drawn anew (or found blurred already), in `color`.
QImage castShadow(const Element& content, const ShadowPlace& place, const QColor& color, double radius)
{
    const QSize size = place.size;
    // In the memory of pictures gone (content drawn into it may cast a shadow of its own and take
    // another).
    QImage canvas = newPicture(size);
    canvas.fill(Qt::transparent);
    canvas.setDevicePixelRatio(place.deviceRatio);
    {
        QPainter p(&canvas);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        p.setClipRect(QRectF(QPointF(0, 0), QSizeF(size) / place.deviceRatio));
        QTransform transform;
        transform.scale(place.scale / place.deviceRatio, place.scale / place.deviceRatio);
        transform.translate(-place.area.x(), -place.area.y());
        p.setTransform(transform);
        content.paint(p);
    }
    std::vector<std::uint8_t> coverage(std::size_t(size.width()) * std::size_t(size.height()));
    auto out = coverage.begin();
    for (int y = 0; y < size.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        out = std::transform(in, in + size.width(), out, [](QRgb c) { return std::uint8_t(qAlpha(c)); });
    }
    canvas = QImage();
    return shadowCache().shadow(size, int(std::round(radius * place.scale)), std::move(coverage), color.rgba());
}

// What the shadow of `content` is drawn from: the pixel size, blur, colour and scale, then each
// element of the content with its frame in the content's coordinates. Empty while anything in it
// animates, which changes it from frame to frame.
std::vector<double> shadowSource(const Element& content, const ShadowPlace& place, const QColor& color, double radius)
{
    std::vector<double> from {double(place.size.width()), double(place.size.height()), radius, double(color.rgba()),
        place.scale, place.deviceRatio};
    const QPointF origin = content.frame().topLeft();
    bool animating = false;
    content.visit([&](const Element& e) {
        animating = animating || e.presentedData || e.replacedContent;
        const QRectF frame = e.frame().translated(-origin);
        from.insert(from.end(), {double(e.serial()), frame.x(), frame.y(), frame.width(), frame.height()});
    });
    return animating ? std::vector<double>() : from;
}

void drawShadow(QPainter& painter, const ShadowPlace& place, QPointF offset, const QImage& shadow)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The shadow's edges are its transparent margin: drawn without edge coverage, each row is
    // one span, and a small shadow is blended on this thread instead of in the painter's pool.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(place.area.translated(offset), shadow);
    painter.restore();
}

} // namespace

void paintShadow(
    const Element& content, QPainter& painter, const QColor& color, double radius, QPointF offset, KeptShadow& kept)
{
    const std::optional<ShadowPlace> place = placeShadow(content, painter, radius);
    if (color.alpha() == 0 || !place) {
        return;
    }
    std::vector<double> from = shadowSource(content, *place, color, radius);
    if (from.empty() || from != kept.from) {
        kept.shadow = castShadow(content, *place, color, radius);
        kept.from = std::move(from);
    }
    drawShadow(painter, *place, offset, kept.shadow);
}

} // namespace viewkit
