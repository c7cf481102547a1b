#include "Ostrel/Features/Assistant/RibbonWave.h"

#include "Ostrel/Features/Assistant/VoiceCanvas.h"
#include "Ostrel/Features/Assistant/VoiceTint.h"
#include "ViewKit/Layer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double crestThreshold = 0.04;
constexpr double ribbonGlowRadius = 7;

// The ribbon's fill, from its crest down to its belly; `strength` 1 for the glow, 0.5 for the body.
QLinearGradient ribbonFill(const RibbonWave::Ribbon& ribbon, double strength)
{
    QLinearGradient gradient(0, ribbon.midline - ribbon.height, 0, ribbon.midline + ribbon.depth);
    gradient.setColorAt(0, canvasColor(VoiceTint::edge, 0.32 * strength));
    gradient.setColorAt(0.5, canvasColor(VoiceTint::core, 0.256 * strength));
    gradient.setColorAt(1, canvasColor(VoiceTint::core, 0));
    return gradient;
}

} // namespace

QPainterPath RibbonWave::Ribbon::outline() const
{
    QPolygonF polygon = top;
    for (auto point = bottom.crbegin(); point != bottom.crend(); ++point)
        polygon << *point;
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

double RibbonWave::amplitudeFactor(float level)
{
    return 0.38 + 0.62 * std::min(1.6 * double(level), 1.0);
}

std::vector<RibbonWave::Ribbon> RibbonWave::ribbons(QSizeF size, float level, double t)
{
    const double width = size.width(), height = size.height();
    const double midline = 0.62 * height;
    const double amplitude = 0.56 * height * amplitudeFactor(level);
    std::vector<Ribbon> result;
    result.reserve(ribbonCount);
    for (int i = 0; i < ribbonCount; ++i) {
        const double centre = 0.5 + 0.3 * std::sin(1.7 * i + (0.13 * i + 0.45) * t);
        const double spread = 0.1 + 0.05 * ((7 * i) % 3);
        Ribbon ribbon;
        ribbon.midline = midline;
        ribbon.height = amplitude * (0.55 + 0.45 * std::sin(2.3 * i + (0.2 * i + 1.1) * t));
        ribbon.depth = ribbon.height * (0.25 + 0.2 * std::sin(0.9 * t + i));
        bool inCrest = false;
        for (int j = 0; j < samples; ++j) {
            const double u = double(j) / (samples - 1);
            const double envelope = std::exp(-std::pow((u - centre) / spread, 2));
            const double ripple = std::sin(3 * t + 26 * u + i);
            const double x = u * width;
            const QPointF top(x, midline - ribbon.height * envelope * (1 + 0.18 * ripple));
            ribbon.top << top;
            ribbon.bottom << QPointF(x, midline + ribbon.depth * envelope);
            const bool standsOut = envelope > crestThreshold;
            if (standsOut && !inCrest)
                ribbon.crest.emplace_back();
            if (standsOut)
                ribbon.crest.back() << top;
            inCrest = standsOut;
        }
        result.push_back(std::move(ribbon));
    }
    return result;
}

std::vector<RibbonWave::Sparkle> RibbonWave::sparkles(QSizeF size, double t)
{
    const double midline = 0.62 * size.height();
    std::vector<Sparkle> result;
    result.reserve(sparkleCount);
    for (int k = 0; k < sparkleCount; ++k) {
        const double a = 12.9898 * k;
        const int q = k % 3;
        const double across = 0.5 + 0.5 * std::sin(a) + 0.012 * (q + 1) * t;
        result.push_back({QPointF(size.width() * (across - std::floor(across)),
                              midline - 0.55 * size.height() * (0.5 + 0.5 * std::cos(1.7 * a))),
            0.7 + 0.35 * q, 0.65 * (0.25 + 0.75 * std::max(std::sin(2.2 * t + a), 0.0))});
    }
    return result;
}

void RibbonWave::draw(QPainter& painter, QSizeF size, float level, double t)
{
    const std::vector<Ribbon> all = ribbons(size, level, t);
    const double margin = 3 * ribbonGlowRadius;
    Layer glow(painter, QRectF(QPointF(-margin, -margin), size + QSizeF(2 * margin, 2 * margin)), glowPixelRatio);
    glow.paint([&](QPainter& layer) {
        layer.setCompositionMode(QPainter::CompositionMode_Plus);
        for (const Ribbon& ribbon : all)
            layer.fillPath(ribbon.outline(), ribbonFill(ribbon, 1));
    });
    glow.blur(ribbonGlowRadius);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    glow.drawInto(painter);

    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Plus);
    for (int i = 0; i < int(all.size()); ++i) {
        const Ribbon& ribbon = all[std::size_t(i)];
        painter.fillPath(ribbon.outline(), ribbonFill(ribbon, 0.5));
        painter.setPen(QPen(canvasColor(VoiceTint::edge, 0.85 * (0.5 + 0.4 * (i % 2))), 0.9));
        painter.setBrush(Qt::NoBrush);
        for (const QPolygonF& piece : ribbon.crest)
            painter.drawPolyline(piece);
    }

    const double midline = 0.62 * size.height();
    QLinearGradient fade(0, 0, size.width(), 0);
    fade.setColorAt(0, canvasColor(VoiceTint::edge, 0));
    fade.setColorAt(1.0 / 3, canvasColor(VoiceTint::edge, 0.3));
    fade.setColorAt(2.0 / 3, canvasColor(VoiceTint::edge, 0.3));
    fade.setColorAt(1, canvasColor(VoiceTint::edge, 0));
    painter.setPen(QPen(QBrush(fade), 0.6));
    painter.drawLine(QPointF(0, midline), QPointF(size.width(), midline));

    painter.setPen(Qt::NoPen);
    for (const Sparkle& sparkle : sparkles(size, t)) {
        painter.setBrush(canvasColor(Color::white(), sparkle.opacity));
        painter.drawEllipse(sparkle.centre, sparkle.radius, sparkle.radius);
    }
    painter.restore();
}

View RibbonWave::body() const
{
    return voiceCanvas(
        animate, [level = level](QPainter& painter, QSizeF size, double t) { draw(painter, size, level, t); });
}

} // namespace ostrel
