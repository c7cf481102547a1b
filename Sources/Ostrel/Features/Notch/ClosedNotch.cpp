#include "Ostrel/Features/Notch/ClosedNotch.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/Notch/NotchState.h"
#include "Ostrel/Features/NowPlaying/Equalizer.h"
#include "Ostrel/Features/NowPlaying/MusicArtwork.h"
#include "Ostrel/Features/NowPlaying/MusicTint.h"
#include "OstrelCore/Meetings/MeetingNotes.h"
#include "OstrelCore/Support/Instants.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"
#include "ViewKit/Transaction.h"

#include <cmath>

namespace ostrel {

using namespace viewkit;

namespace {

Font activityFont()
{
    return Font::system(11, Font::Weight::semibold, Font::Design::rounded).monospacedDigit();
}

// The countdown's time left: seconds in the last minute, else whole minutes rounded up.
View timeLeft(const CountdownTimer& timer, const QDateTime& now)
{
    double rest = timer.remaining(now);
    if (!std::isfinite(rest) || rest < 0)
        rest = 0;
    const qint64 minutes = timer.minutesLeft(now);
    const bool lastMinute = rest < 60;
    const QString shown = lastMinute ? QStringLiteral("%1s").arg(qint64(rest)) : QStringLiteral("%1m").arg(minutes);
    return Text(shown)
        .font(activityFont())
        .foregroundColor(lastMinute ? Tint::today : Palette::notchInk)
        .accessibilityLabel(QStringLiteral("%1, %2 minutes left").arg(timer.label).arg(minutes));
}

View ring(const CountdownTimer& timer, const QDateTime& now)
{
    const double left = 1 - timer.progress(now);
    return ZStack({
                      Circle().stroke(Color::white().opacity(0.15), 2),
                      Circle()
                          .trim(0, std::clamp(left, 0.0, 1.0))
                          .stroke(Tint::storage, StrokeStyle {.lineWidth = 2, .lineCap = Qt::RoundCap})
                          .rotationEffect(-M_PI / 2),
                  })
        .frame(12, 12);
}

} // namespace

View ClosedNotch::icon(State<bool> pulse) const
{
    const auto breathe = [pulse](double seconds) {
        return [pulse, seconds] {
            withAnimation(Animation::easeInOut(seconds).repeatForever(true), [pulse] { pulse = true; });
        };
    };
    if (model.meetingStartedAt())
        return Circle()
            .fill(Color::red())
            .frame(8, 8)
            .opacity(pulse() ? 1 : 0.4)
            .onAppear(breathe(0.9))
            .accessibilityLabel(QStringLiteral("Taking meeting notes"));
    if (model.nudgePending())
        return Image::system(QStringLiteral("cup.and.saucer.fill"))
            .font(Font::system(11))
            .foregroundColor(Tint::today)
            .opacity(pulse() ? 1 : 0.45)
            .onAppear(breathe(1.2))
            .accessibilityLabel(QStringLiteral("Break suggested"));
    if (const std::optional<CountdownTimer> timer = model.timer())
        return TimelineView(TimelineSchedule::periodic(1),
            [timer = *timer](const TimelineContext& context) { return ring(timer, context.date); });
    if (model.musicLive())
        return MusicArtwork {model.nowPlaying(), 18, 4};
    return EmptyView();
}

View ClosedNotch::text() const
{
    if (const std::optional<QDateTime> started = model.meetingStartedAt())
        return TimelineView(TimelineSchedule::periodic(1), [started = *started](const TimelineContext& context) {
            return Text(MeetingNotes::clock(secondsBetween(started, context.date)))
                .font(activityFont())
                .foregroundColor(Palette::notchInk);
        });
    if (const std::optional<CountdownTimer> timer = model.timer())
        return TimelineView(TimelineSchedule::periodic(1),
            [timer = *timer](const TimelineContext& context) { return timeLeft(timer, context.date); });
    if (model.nudgePending() && state.islandChin())
        return Text(QStringLiteral("Time for a break"))
            .font(Font::system(11, Font::Weight::semibold))
            .foregroundColor(Palette::notchInk);
    if (model.musicLive())
        return Equalizer {true, musicTint(model.nowPlaying())};
    return EmptyView();
}

View ClosedNotch::body() const
{
    const double notchHeight = state.notchSize().height();
    if (!model.hasLiveActivity())
        return ColorView(Color::clear()).frame(std::nullopt, notchHeight);
    // Shared by the dot and the cup: it starts over each time the closed notch is built.
    const State<bool> pulse = viewkit::state(false);
    if (state.islandChin())
        return VStack(0,
            {
                ColorView(Color::clear()).frame(std::nullopt, notchHeight),
                HStack(6, {icon(pulse), text()}).frame(std::nullopt, 24),
            });
    const double wing = state.islandWing();
    return HStack(0,
        {
            icon(pulse).frame(wing, notchHeight),
            Spacer(0),
            text().frame(wing, notchHeight),
        });
}

} // namespace ostrel
