#include "ViewKit/OutlinePieces.h"

#include <algorithm>
#include <cmath>

namespace viewkit {

namespace {

// Coordinates carried through a transform keep a rounding error.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

std::optional<OutlinePieces> OutlinePieces::of(const QPainterPath& outline)
{
    const QRectF bounds = outline.boundingRect();
    const QRect whole(QPoint(int(std::round(bounds.left())), int(std::round(bounds.top()))),
        QPoint(int(std::round(bounds.right())) - 1, int(std::round(bounds.bottom())) - 1));
    if (whole.isEmpty() || !near(whole.left(), bounds.left()) || !near(whole.top(), bounds.top())
        || !near(whole.right() + 1, bounds.right()) || !near(whole.bottom() + 1, bounds.bottom()))
        return std::nullopt;
    const auto onSide = [&](QPointF from, QPointF to) {
        return (near(from.x(), to.x()) && (near(from.x(), bounds.left()) || near(from.x(), bounds.right())))
            || (near(from.y(), to.y()) && (near(from.y(), bounds.top()) || near(from.y(), bounds.bottom())));
    };
    OutlinePieces pieces;
    QPointF last;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0)
                return std::nullopt;
            break;
        case QPainterPath::LineToElement:
            if (!onSide(last, e))
                return std::nullopt;
            break;
        case QPainterPath::CurveToElement: {
            // A cubic stays within the box of its end and control points.
            QPointF low = last, high = last;
            for (int k = i; k < i + 3; ++k) {
                const QPointF p = outline.elementAt(k);
                low = QPointF(std::min(low.x(), p.x()), std::min(low.y(), p.y()));
                high = QPointF(std::max(high.x(), p.x()), std::max(high.y(), p.y()));
            }
            pieces.curved |= QRectF(low, high).toAlignedRect() & whole;
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: return std::nullopt;
        }
        last = outline.elementAt(i);
    }
    pieces.inside = QRegion(whole) - pieces.curved;
    if (pieces.inside.isEmpty())
        return std::nullopt;
    // Straight sides between curves leave the rest inside; anything else is checked, a hair
    // within the sides and curves it touches.
    for (const QRect& rect : pieces.inside) {
        if (!outline.contains(QRectF(rect).adjusted(1e-3, 1e-3, -1e-3, -1e-3)))
            return std::nullopt;
    }
    return pieces;
}

} // namespace viewkit
