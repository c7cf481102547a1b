#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/Geometry.h"

#include <QBrush>
#include <QRectF>
#include <variant>
#include <vector>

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

// What fills or strokes a shape or colours text: a colour or a gradient.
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

    QBrush brush(const QRectF& bounds, ColorScheme scheme) const;
    // The colour when the style is a plain colour, for queries.
    const Color* color() const { return std::get_if<Color>(&style_); }

private:
    std::variant<Color, LinearGradient, EllipticalGradient> style_;
};

} // namespace viewkit
