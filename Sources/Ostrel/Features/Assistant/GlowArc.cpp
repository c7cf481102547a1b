#include "Ostrel/Features/Assistant/GlowArc.h"

#include "Ostrel/Features/Assistant/VoiceCanvas.h"
#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "ViewKit/Layer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double arcGlowRadius = 6;

} // namespace

QPainterPath GlowArc::Geometry::arc() const
{
    // Qt counts angles towards the top, so the arc's angles change sign.
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath path;
    path.arcMoveTo(circle, -35);
    path.arcTo(circle, -35, -110);
    return path;
}

GlowArc::Geometry GlowArc::geometry(QSizeF size, double t)
{
    Geometry g;
    g.pulse = 0.5 + 0.5 * std::sin(2.6 * t);
    g.radius = 1.15 * size.height() * (0.94 + 0.06 * g.pulse);
    g.centre = QPointF(size.width() / 2, size.height() - g.radius - 2);
    return g;
}

void GlowArc::draw(QPainter& painter, QSizeF size, double t)
{
    const Geometry g = geometry(size, t);
    const QPainterPath arc = g.arc();
    const double margin = 3 * arcGlowRadius + 3;
    Layer glow(painter, arc.boundingRect().adjusted(-margin, -margin, margin, margin), glowPixelRatio);
    glow.paint([&](QPainter& layer) {
        layer.strokePath(
            arc, QPen(canvasColor(VoiceTint::core, 0.55 + 0.35 * g.pulse), 6, Qt::SolidLine, Qt::RoundCap));
    });
    glow.blur(arcGlowRadius);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    glow.drawInto(painter);

    QLinearGradient highlight(g.centre.x() - g.radius, 0, g.centre.x() + g.radius, 0);
    highlight.setColorAt(0, canvasColor(VoiceTint::core, 0));
    highlight.setColorAt(0.5, canvasColor(VoiceTint::edge, 1));
    highlight.setColorAt(1, canvasColor(VoiceTint::core, 0));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.strokePath(arc, QPen(QBrush(highlight), 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.restore();
}

View GlowArc::body() const
{
    return voiceCanvas(animate, [](QPainter& painter, QSizeF size, double t) { draw(painter, size, t); });
}

} // namespace ostrel
