#pragma once

#include "ViewKit/View.h"

#include <QPolygonF>

#include <vector>

QT_FORWARD_DECLARE_CLASS(QPainter)
QT_FORWARD_DECLARE_CLASS(QPainterPath)

namespace ostrel {

// The wave under the live transcript: five soft ribbons swelling with the microphone level,
// with a faint baseline and drifting sparkles. Every frame follows from the size, the level
// and the time alone.
struct RibbonWave {
    float level = 0;
    bool animate = true;

    static constexpr int ribbonCount = 5;
    static constexpr int samples = 91;
    static constexpr int sparkleCount = 14;

    struct Ribbon {
        double midline = 0;
        double height = 0; // how far the crest rises above the midline at its peak
        double depth = 0; // how far the belly sinks below it
        QPolygonF top; // left to right
        QPolygonF bottom; // left to right
        // The crest line in pieces: only where the ribbon stands out of the midline.
        std::vector<QPolygonF> crest;
        QPainterPath outline() const;
    };
    struct Sparkle {
        QPointF centre;
        double radius = 0;
        double opacity = 0;
    };

    // How much of the full amplitude a level gives: a still ribbon at silence, full from 0.625.
    static double amplitudeFactor(float level);
    static std::vector<Ribbon> ribbons(QSizeF size, float level, double t);
    static std::vector<Sparkle> sparkles(QSizeF size, double t);
    static void draw(QPainter& painter, QSizeF size, float level, double t);

    viewkit::View body() const;
};

} // namespace ostrel
