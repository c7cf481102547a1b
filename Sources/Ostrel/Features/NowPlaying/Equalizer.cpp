#include "Ostrel/Features/NowPlaying/Equalizer.h"

#include "ViewKit/BodyContext.h"
#include "ViewKit/Shape.h"
#include "ViewKit/TimelineView.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace ostrel {

using namespace viewkit;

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
    return TimelineView(TimelineSchedule::animation(1.0 / 30, !animating),
        [animating, fill](const TimelineContext& context) {
            const double seconds = epoch.msecsTo(context.date) / 1000.0;
            ViewList bars;
            for (int i = 0; i < 4; ++i)
                bars.push_back(Capsule().fill(fill).frame(2.5, animating ? barHeight(i, seconds) : restingHeight));
            return HStack(2, std::move(bars)).frame(std::nullopt, 12);
        })
        .accessibilityLabel(playing ? QStringLiteral("Music playing") : QStringLiteral("Music paused"));
}

} // namespace ostrel
