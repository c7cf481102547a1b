#include "ViewKit/ShapeStyle.h"

#include "ViewKit/Layer.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>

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
        return QBrush(ip->tile(pixelRatioOf(painter)));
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
