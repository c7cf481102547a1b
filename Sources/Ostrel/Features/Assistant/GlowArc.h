#pragma once

#include "ViewKit/View.h"

#include <QPointF>

QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QPainterPath)

namespace ostrel {

// The arc that pulses while the assistant works: the lower part of a large circle whose lowest
// point sits just above the bottom edge, breathing a little in size and glow.
struct GlowArc {
    bool animate = true;

    struct Geometry {
        double pulse = 0; // 0 to 1
        QPointF centre;
        double radius = 0;
        // From 35° to 145°, angles growing towards the bottom.
        QPainterPath arc() const;
    };

    static Geometry geometry(QSizeF size, double t);
    static void draw(QPainter& painter, QSizeF size, double t);

    viewkit::View body() const;
};

} // namespace ostrel
