#include "Ostrel/Features/Assistant/VoiceCanvas.h"

#include "ViewKit/TimelineView.h"

#include <QTimeZone>

namespace ostrel {

using namespace viewkit;

View voiceCanvas(bool animate, std::function<void(QPainter&, QSizeF, double)> draw)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return TimelineView(TimelineSchedule::animation(1.0 / 30, !animate),
        [animate, draw](const TimelineContext& context) {
            const double t = animate ? reference.msecsTo(context.date) / 1000.0 : 0.0;
            return Canvas([draw, t](CanvasContext& canvas) { draw(canvas.painter, canvas.size, t); });
        })
        .accessibilityHidden();
}

QColor canvasColor(const Color& colour, double opacity)
{
    QColor c = colour.resolve(ColorScheme::dark);
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}

} // namespace ostrel
