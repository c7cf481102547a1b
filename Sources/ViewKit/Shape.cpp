#include "ViewKit/Shape.h"

#include <algorithm>
#include <cmath>

namespace viewkit {

namespace {

// Corner curves start this far from the vertex (in radii) for continuous corners, and
// their control points sit this fraction of the way in: the curve meets the straight edge
// with no jump in curvature and passes where a circular corner of the radius would.
constexpr double continuousExtent = 1.28;
constexpr double continuousControl = 0.277;
constexpr double circularControl = 0.4477; // 1 - 0.5523 (a quarter circle as a cubic)

QPainterPath roundedPath(const QRectF& r, double tl, double bl, double br, double tr, RoundedCornerStyle style)
{
    const double half = std::min(r.width(), r.height()) / 2;
    const bool smooth = style == RoundedCornerStyle::continuous;
    // Extent along each edge and where the control points sit, per corner.
    const auto extent = [&](double radius) {
        radius = std::clamp(radius, 0.0, half);
        return smooth ? std::min(radius * continuousExtent, half) : radius;
    };
    const double control = smooth ? continuousControl : circularControl;
    const double eTL = extent(tl), eBL = extent(bl), eBR = extent(br), eTR = extent(tr);

    QPainterPath p;
    p.moveTo(r.left() + eTL, r.top());
    p.lineTo(r.right() - eTR, r.top());
    p.cubicTo(r.right() - eTR * control, r.top(), r.right(), r.top() + eTR * control, r.right(), r.top() + eTR);
    p.lineTo(r.right(), r.bottom() - eBR);
    p.cubicTo(
        r.right(), r.bottom() - eBR * control, r.right() - eBR * control, r.bottom(), r.right() - eBR, r.bottom());
    p.lineTo(r.left() + eBL, r.bottom());
    p.cubicTo(r.left() + eBL * control, r.bottom(), r.left(), r.bottom() - eBL * control, r.left(), r.bottom() - eBL);
    p.lineTo(r.left(), r.top() + eTL);
    p.cubicTo(r.left(), r.top() + eTL * control, r.left() + eTL * control, r.top(), r.left() + eTL, r.top());
    p.closeSubpath();
    return p;
}

} // namespace

QPainterPath trimPath(const QPainterPath& path, double from, double to)
{
    from = std::clamp(from, 0.0, 1.0);
    to = std::clamp(to, 0.0, 1.0);
    QPainterPath out;
    if (to <= from || path.isEmpty()) {
        return out;
    }
    // Sample finely enough that a curve stays smooth at the sizes we draw.
    const int steps = std::max(8, int(path.length() * (to - from) / 2));
    out.moveTo(path.pointAtPercent(from));
    for (int i = 1; i <= steps; ++i) {
        out.lineTo(path.pointAtPercent(from + (to - from) * i / steps));
    }
    return out;
}

Shape::PathFunction Shape::outline() const
{
    if (trimFrom_ <= 0 && trimTo_ >= 1) {
        return path_;
    }
    return [path = path_, from = trimFrom_, to = trimTo_](const QRectF& r) { return trimPath(path(r), from, to); };
}

Shape::Shape(QString name, PathFunction path)
    : name_(std::move(name))
    , path_(std::move(path))
{
    setNode(fill(std::nullopt).node());
}

Shape Shape::trim(double from, double to) const
{
    Shape s = *this;
    // Trimming a trimmed shape trims within the remaining part.
    const double span = trimTo_ - trimFrom_;
    s.trimFrom_ = trimFrom_ + span * from;
    s.trimTo_ = trimFrom_ + span * to;
    s.setNode(s.fill(std::nullopt).node());
    return s;
}

Shape Shape::inset(double amount) const
{
    return Shape(name_, [outline = outline(), amount](const QRectF& r) {
        return outline(r.adjusted(amount, amount, -amount, -amount));
    });
}

Shape Rectangle()
{
    return {"Rectangle", [](const QRectF& r) {
                QPainterPath p;
                p.addRect(r);
                return p;
            }};
}

Shape RoundedRectangle(double radius, RoundedCornerStyle style)
{
    return {"RoundedRectangle", [=](const QRectF& r) { return roundedPath(r, radius, radius, radius, radius, style); }};
}

Shape UnevenRoundedRectangle(double tl, double bl, double br, double tr, RoundedCornerStyle style)
{
    return {"UnevenRoundedRectangle", [=](const QRectF& r) { return roundedPath(r, tl, bl, br, tr, style); }};
}

Shape Circle()
{
    return {"Circle", [](const QRectF& r) {
                const double d = std::min(r.width(), r.height());
                const QRectF square(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
                // Starts at the trailing point and runs clockwise on screen, so that a trim
                // from 0 runs from 3 o'clock towards 6 o'clock.
                QPainterPath p(QPointF(square.right(), square.center().y()));
                p.arcTo(square, 0, -360);
                p.closeSubpath();
                return p;
            }};
}

Shape Ellipse()
{
    return {"Ellipse", [](const QRectF& r) {
                QPainterPath p;
                p.addEllipse(r);
                return p;
            }};
}

Shape Capsule(RoundedCornerStyle style)
{
    return {"Capsule", [=](const QRectF& r) {
                const double radius = std::min(r.width(), r.height()) / 2;
                return roundedPath(r, radius, radius, radius, radius, style);
            }};
}

Shape Path(Shape::PathFunction path)
{
    return {"Path", std::move(path)};
}

} // namespace viewkit
