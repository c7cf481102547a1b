#include "Ostrel/Features/NowPlaying/Equalizer.h"

#include "ViewKit/BodyContext.h"
#include "ViewKit/TimelineView.h"

#include <QDateTime>
#include <QPainter>
#include <QTimeZone>

#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double barWidth = 2.5;
constexpr double barSpacing = 2;
constexpr double height = 12;

} // namespace

double Equalizer::barHeight(int index, double seconds)
{
    const double i = index;
    return 3 + 9 * (std::sin(1.7 * i + (1.3 * i + 5.2) * seconds) + 1) / 2;
}

View Equalizer::body() const
{
    const bool animating = playing && !currentEnvironment().reduceMotion;
    const Color fill = color;
    // The reference instant of the bars' phase.
    static const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    // Each frame draws the four capsules again where they lie: nothing is built or laid out.
    return TimelineCanvas(TimelineSchedule::animation(1.0 / 30, !animating),
        [animating, fill](CanvasContext& canvas, const TimelineContext& context) {
            const double seconds = epoch.msecsTo(context.date) / 1000.0;
            canvas.painter.setPen(Qt::NoPen);
            canvas.painter.setBrush(fill.resolve(canvas.environment.colorScheme));
            for (int i = 0; i < 4; ++i) {
                const double bar = animating ? barHeight(i, seconds) : restingHeight;
                const QRectF capsule(i * (barWidth + barSpacing), (height - bar) / 2, barWidth, bar);
                canvas.painter.drawRoundedRect(capsule, barWidth / 2, barWidth / 2);
            }
        })
        .frame(4 * barWidth + 3 * barSpacing, height)
        .accessibilityLabel(playing ? QStringLiteral("Music playing") : QStringLiteral("Music paused"));
}

} // namespace ostrel
