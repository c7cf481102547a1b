#include "ViewKit/ShapeStyle.h"

#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Layer.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <map>

namespace viewkit {

Gradient Gradient::colors(std::vector<Color> colors)
{
    Gradient g;
    const auto n = colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        g.stops.push_back({colors[i], n > 1 ? double(i) / double(n - 1) : 0.0});
    }
    return g;
}

namespace {

template <class QGradientType>
void addStops(QGradientType& q, const Gradient& g, ColorScheme scheme)
{
    for (const auto& stop : g.stops) {
        q.setColorAt(std::clamp(stop.location, 0.0, 1.0), stop.color.resolve(scheme));
    }
}

QPointF at(const QRectF& r, UnitPoint p)
{
    return {r.x() + r.width() * p.x, r.y() + r.height() * p.y};
}

// The bitmap at `ratio` pixels per point, scaled once and kept: a tile of the device's own pixels
// is copied as it is, where one of another ratio is filtered at every pixel of every fill.
const QImage& tileAt(const QImage& image, double ratio)
{
    if (image.devicePixelRatio() == ratio) {
        return image;
    }
    constexpr std::size_t capacity = 8;
    thread_local DrawingCaches::Releasable<std::map<std::pair<qint64, double>, QImage>> cache;
    return DrawingCaches::keptOrMade(*cache, {image.cacheKey(), ratio}, capacity, [&] {
        const QSize size = (QSizeF(image.size()) * ratio / image.devicePixelRatio()).toSize().expandedTo(QSize(1, 1));
        QImage scaled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        return scaled;
    });
}

} // namespace

QBrush ShapeStyle::brush(const QRectF& bounds, ColorScheme scheme, const QPainter& painter) const
{
    if (const auto* c = std::get_if<Color>(&style_)) {
        return QBrush(c->resolve(scheme));
    }
    if (const auto* lg = std::get_if<LinearGradient>(&style_)) {
        QLinearGradient q(at(bounds, lg->startPoint), at(bounds, lg->endPoint));
        addStops(q, lg->gradient, scheme);
        return QBrush(q);
    }
    if (const auto* ip = std::get_if<ImagePaint>(&style_)) {
        // The painter draws a bitmap brush at the bitmap's own pixel ratio.
        return QBrush(tileAt(ip->image, pixelRatioOf(painter)));
    }
    const auto& eg = std::get<EllipticalGradient>(style_);
    // A circular gradient in a unit square, stretched to the rectangle's aspect.
    const double start = eg.startRadiusFraction;
    const double end = std::max(eg.endRadiusFraction, start + 1e-6);
    QRadialGradient q(QPointF(eg.center.x, eg.center.y), end);
    for (const auto& stop : eg.gradient.stops) {
        q.setColorAt(std::clamp((start + stop.location * (end - start)) / end, 0.0, 1.0), stop.color.resolve(scheme));
    }
    QBrush brush(q);
    brush.setTransform(QTransform::fromTranslate(bounds.x(), bounds.y()).scale(bounds.width(), bounds.height()));
    return brush;
}

} // namespace viewkit
