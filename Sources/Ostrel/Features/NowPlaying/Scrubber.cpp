#include "Ostrel/Features/NowPlaying/Scrubber.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "OstrelCore/NowPlaying/PlaybackClock.h"
#include "ViewKit/AccessibilityAdjustment.h"
#include "ViewKit/Input.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/TimelineView.h"

#include <algorithm>

namespace ostrel {

using namespace viewkit;

namespace {

Font clockFont()
{
    return Typography::caption().monospacedDigit();
}

View clock(const QString& text, double width, Alignment alignment)
{
    return Text(text)
        .font(clockFont())
        .foregroundColor(Palette::notchSecondary)
        .lineLimit(1)
        .frame(width, std::nullopt, alignment);
}

} // namespace

double Scrubber::dragPosition(double x, double width, double duration)
{
    if (width <= 0)
        return 0;
    return duration * std::clamp(x / width, 0.0, 1.0);
}

View Scrubber::body() const
{
    const State<std::optional<double>> dragging = state(std::optional<double>());
    const NowPlayingTrack shown = track;
    const Color color = tint;
    const auto chosen = seek;
    // A paused track's position stands still: only a drag redraws it, through its state.
    return TimelineView(
        TimelineSchedule {0.5, !shown.isPlaying}, [dragging, shown, color, chosen](const TimelineContext& context) {
            const std::optional<double> dragged = dragging();
            const double position = dragged.value_or(shown.position(context.date));
            const double duration = shown.duration;
            // A live stream has no end to step towards: one element that reads the position.
            if (duration <= 0)
                return HStack(10,
                    {
                        clock(playbackClock(position), 44, Alignment::leading).accessibilityHidden(),
                        Capsule().fill(Palette::notchInk.opacity(0.14)).frame(std::nullopt, 6),
                        clock(QStringLiteral("Live"), 50, Alignment::trailing).accessibilityHidden(),
                    })
                    .accessibilityLabel(QStringLiteral("Position %1, live").arg(playbackClock(position)));
            const double fraction = std::clamp(position / duration, 0.0, 1.0);
            const View bar
                = GeometryReader([dragging, dragged, fraction, duration, color, chosen](const GeometryProxy& proxy) {
                      const double width = proxy.size.width();
                      const double knob = dragged ? 14 : 10;
                      return ZStack(Alignment::leading,
                          {
                              Capsule().fill(Palette::notchInk.opacity(0.14)).frame(std::nullopt, 6),
                              Capsule().fill(color).frame(std::max(width * fraction, 6.0), 6),
                              Circle().fill(color).frame(knob, knob).offset(width * fraction - knob / 2, 0),
                          })
                          .frame(width, 16, Alignment::leading)
                          .contentShape(Rectangle())
                          .gesture(DragGesture {
                              .minimumDistance = 0,
                              .onChanged =
                                  [dragging, width, duration](const DragGestureValue& value) {
                                      dragging = dragPosition(value.location.x(), width, duration);
                                  },
                              .onEnded =
                                  [dragging, chosen](const DragGestureValue&) {
                                      if (const std::optional<double> target = dragging())
                                          chosen(*target);
                                      dragging = std::nullopt;
                                  },
                          });
                  });
            return HStack(10,
                {
                    clock(playbackClock(position), 44, Alignment::leading),
                    bar.frame(std::nullopt, 16),
                    clock(QStringLiteral("-") + playbackClock(duration - position), 50, Alignment::trailing),
                })
                .accessibilityLabel(
                    QStringLiteral("Position %1 of %2").arg(playbackClock(position), playbackClock(duration)))
                .accessibilityValue(QStringLiteral("%1 of %2").arg(playbackClock(position), playbackClock(duration)))
                // Steps from where the track is, not from a drag under way.
                .accessibilityAdjustableAction({
                    .value = std::clamp(shown.position(context.date), 0.0, duration),
                    .minimum = 0,
                    .maximum = duration,
                    .step = accessibilityStep,
                    .adjust = chosen,
                });
        });
}

} // namespace ostrel
