#pragma once

#include "ViewKit/ShapeStyle.h"
#include "ViewKit/View.h"

#include <QPainterPath>
#include <QString>
#include <functional>
#include <vector>

namespace viewkit {

enum class RoundedCornerStyle { circular, continuous };
inline constexpr RoundedCornerStyle Continuous = RoundedCornerStyle::continuous;
inline constexpr RoundedCornerStyle Circular = RoundedCornerStyle::circular;

struct StrokeStyle {
    double lineWidth = 1;
    Qt::PenCapStyle lineCap = Qt::FlatCap;
    Qt::PenJoinStyle lineJoin = Qt::MiterJoin;
    double miterLimit = 10;
    std::vector<double> dash = {}; // lengths in points, alternating on and off
    double dashPhase = 0;

    static StrokeStyle width(double lineWidth)
    {
        StrokeStyle s;
        s.lineWidth = lineWidth;
        return s;
    }
};

// An outline computed for the rectangle it is laid out in. As a view it is filled with the
// foreground style (or use `fill`, `stroke`, `strokeBorder`); it also serves as a clip or a
// hit area.
class Shape : public View {
public:
    using PathFunction = std::function<QPainterPath(const QRectF&)>;
    Shape(QString name, PathFunction path);

    QPainterPath path(const QRectF& rect) const { return outline()(rect); }
    // The outline with its trim, independent of this value.
    PathFunction outline() const;
    const QString& name() const { return name_; }
    // The outline before its trim, and the trim (animations move the trim's ends).
    const PathFunction& untrimmed() const { return path_; }
    std::pair<double, double> trimRange() const { return {trimFrom_, trimTo_}; }

    // Only the part of the outline between the two fractions of its length.
    Shape trim(double from, double to) const;
    // The same shape in a rectangle inset on every side.
    Shape inset(double amount) const;

    // Filled with `style`, or with the environment's foreground style when none is given.
    View fill(std::optional<ShapeStyle> style) const;
    View stroke(ShapeStyle style, StrokeStyle stroke) const;
    View stroke(ShapeStyle style, double lineWidth = 1) const;
    // A stroke drawn inside the outline, so that it is not clipped by the shape's frame.
    View strokeBorder(ShapeStyle style, StrokeStyle stroke) const;
    View strokeBorder(ShapeStyle style, double lineWidth = 1) const;

private:
    QString name_;
    PathFunction path_;
    double trimFrom_ = 0, trimTo_ = 1;
};

// The part of `path` between two fractions of its length.
QPainterPath trimPath(const QPainterPath& path, double from, double to);

Shape Rectangle();
Shape RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::circular);
Shape UnevenRoundedRectangle(double topLeading, double bottomLeading, double bottomTrailing, double topTrailing,
    RoundedCornerStyle style = RoundedCornerStyle::circular);
Shape Circle();
Shape Ellipse();
Shape Capsule(RoundedCornerStyle style = RoundedCornerStyle::circular);
// A custom outline drawn for the given rectangle.
Shape Path(Shape::PathFunction path);

} // namespace viewkit
