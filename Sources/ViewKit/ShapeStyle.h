#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/Geometry.h"

#include <QBrush>
#include <QImage>
#include <QRectF>
#include <functional>
#include <variant>
#include <vector>

class QPainter;

namespace viewkit {

struct GradientStop {
    Color color;
    double location = 0;
};

struct Gradient {
    std::vector<GradientStop> stops;
    // Evenly spaced colours.
    static Gradient colors(std::vector<Color> colors);
};

struct LinearGradient {
    Gradient gradient;
    UnitPoint startPoint = UnitPoint::top;
    UnitPoint endPoint = UnitPoint::bottom;
};

// An ellipse inscribed in the filled rectangle, scaled from the centre.
struct EllipticalGradient {
    Gradient gradient;
    UnitPoint center = UnitPoint::center;
    double startRadiusFraction = 0;
    double endRadiusFraction = 0.5;
};

// A bitmap repeated across the filled area, each tile its size in points (its pixels over its pixel
// ratio), from the origin of the coordinates as a tiled image is: a texture laid over a fill in the
// same pass, with no layer. `tile` makes it at the pixel ratio of the painter that fills, so that
// it is copied as it is rather than filtered at every pixel; it is asked at every fill, and keeps
// what it makes.
struct ImagePaint {
    std::function<QImage(double ratio)> tile;
};

// What fills or strokes a shape or colours text: a colour, a gradient or a tiled bitmap.
class ShapeStyle {
public:
    ShapeStyle(Color c = Color::clear())
        : style_(c)
    {
    }
    ShapeStyle(Qt::GlobalColor c)
        : style_(Color(c))
    {
    }
    ShapeStyle(LinearGradient g)
        : style_(std::move(g))
    {
    }
    ShapeStyle(EllipticalGradient g)
        : style_(std::move(g))
    {
    }
    ShapeStyle(ImagePaint p)
        : style_(std::move(p))
    {
    }

    // The brush for `bounds` as `painter` draws it (a bitmap tiles at its device's pixel ratio).
    QBrush brush(const QRectF& bounds, ColorScheme scheme, const QPainter& painter) const;
    // The colour when the style is a plain colour, for queries.
    const Color* color() const { return std::get_if<Color>(&style_); }

private:
    std::variant<Color, LinearGradient, EllipticalGradient, ImagePaint> style_;
};

} // namespace viewkit
