// The mascot's frames as its window draws them: the tiny resting mascot whose eyes follow the
// pointer or wander (the frame timer moves the gaze eight times a second and writes it when that
// moves the eyes or the mouth by a point on screen) and blink. A frame in
// which only the eyes move must cost well under a millisecond: the update it starts, the layout and
// the drawing of the area that changed, into a window-sized image at scale 1 and 2. And the
// controller's own frame while the mascot rests, which its timer runs eight times a second.
#include "Ostrel/Features/Mascot/MascotArt.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Mascot/MascotState.h"
#include "Ostrel/Features/Mascot/MascotView.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewHost.h"

#include "BenchModel.h"
#include "DrawFrame.h"

#include <QImage>
#include <QTimeZone>

#include <iterator>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

// A frame clock whose dates are in UTC, as the windows' clocks are: a date in local time would
// have every timeline's build convert it through the time zone.
std::shared_ptr<viewkit::ManualFrameClock> utcFrameClock()
{
    return std::make_shared<viewkit::ManualFrameClock>(QDateTime(QDate(2026, 1, 5), QTime(9, 0), QTimeZone::utc()));
}

struct Mascot {
    explicit Mascot(double scale)
        : image(QSize(220, 128) * scale, QImage::Format_ARGB32_Premultiplied)
    {
        MascotArt::resolveFrom({QStringLiteral(TAVRIN_BINARY_DIR "/Resources/Mascot")});
        state.shown = true;
        state.size = MascotSize::tiny;
        state.expression = MascotExpression::neutral;
        host.setFrameClock(clock);
        // As the mascot's window runs it: thirty frames a second.
        host.setFrameInterval(1.0 / 30);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        draw();
    }

    // What the hosting window does after a change: update, lay out, draw what changed.
    void draw()
    {
        host.updateNow();
        paintDirty();
        while (host.isAnimating() && clock->requestedFrame()) {
            clock->advanceTo(*clock->requestedFrame());
            paintDirty();
            ++frames;
        }
    }
    void paintDirty()
    {
        const QRectF area = bench::drawFrame(host, image);
        painted += area.width() * area.height();
    }

    double painted = 0; // points² repainted, summed over the frames drawn
    int frames = 0; // animation frames drawn after the one that starts a change

    MascotState state;
    viewkit::ViewHost host {[this] { return viewkit::View(MascotView {state, 32}); }};
    std::shared_ptr<viewkit::ManualFrameClock> clock = utcFrameClock();
    QImage image;
};

void eyesOnlyFrame(benchmark::State& state)
{
    Mascot mascot(double(state.range(0)));
    // From side to side and back, a point on screen at a time.
    constexpr double across[] = {-0.9, 0, 0.9, 0};
    std::size_t i = 0;
    for (auto _ : state) {
        mascot.state.look = QPointF(across[i++ % std::size(across)], 0.2);
        mascot.host.updateNow();
        mascot.paintDirty();
    }
    state.counters["painted_pt2_per_frame"] = mascot.painted / double(state.iterations());
}
BENCHMARK(eyesOnlyFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A blink: the eyes close over 0.07 s and open again, every frame of it drawn, each one a wakeup.
void blink(benchmark::State& state)
{
    Mascot mascot(double(state.range(0)));
    bool shut = false;
    for (auto _ : state) {
        shut = !shut;
        mascot.state.blinking = shut;
        mascot.draw();
    }
    mascot.painted = 0;
    mascot.frames = 0;
    mascot.state.blinking = !shut;
    mascot.draw();
    // Of the 220 x 128 window, how much a blink's frames repaint, the frame that starts it included.
    state.counters["painted_pt2_per_half_blink"] = mascot.painted;
    state.counters["frames_per_half_blink"] = mascot.frames;
}
BENCHMARK(blink)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// A frame that changes nothing: the gaze written again with its own value.
void unchangedFrame(benchmark::State& state)
{
    Mascot mascot(1);
    for (auto _ : state) {
        mascot.state.look = mascot.state.look.untracked();
        mascot.host.updateNow();
        mascot.paintDirty();
    }
}
BENCHMARK(unchangedFrame)->Unit(benchmark::kMicrosecond);

// The controller on the in-memory platform with a real model and notch, its mascot resting.
struct Resting : BenchModel {
    Resting()
    {
        MascotArt::resolveFrom({QStringLiteral(TAVRIN_BINARY_DIR "/Resources/Mascot")});
        fakes.screens.list
            = {platform::Screen {QStringLiteral("Fake"), QRect(0, 0, 1440, 900), QRect(0, 30, 1440, 870), true}};
        fakes.globalPointer.at = QPoint(1000, 600);
        // Past the start-up's rest and the introduction, which is answered away.
        advance(3);
        mascot.choose(QStringLiteral("hi"));
        advance(1.5);
    }
    void advance(double seconds)
    {
        clock.advance(seconds);
        steps.advance(seconds);
    }

    ManualDelayedSteps steps;
    NotchController notch {model, steps};
    MascotController mascot {model, notch, steps};
};

// One resting frame as the timer runs it, eight a second with the pointer still: the frame itself,
// the update of the mascot's view it may start and the animation frames that follow until the next
// one, without the drawing (see the benchmarks above). Most such frames change nothing; now and
// then the wandering eyes move a step or a blink begins.
void restingFrame(benchmark::State& state)
{
    Resting resting;
    viewkit::ViewHost& host = resting.mascot.view().host();
    const std::shared_ptr<viewkit::ManualFrameClock> clock = utcFrameClock();
    host.setFrameClock(clock);
    int updated = 0;
    int frames = 0;
    QObject::connect(&host, &viewkit::ViewHost::updated, [&updated] { ++updated; });
    for (auto _ : state) {
        resting.advance(0.125);
        resting.mascot.frame();
        host.updateNow();
        const double next = clock->now() + 0.125;
        while (clock->requestedFrame() && *clock->requestedFrame() <= next)
            clock->advanceTo(*clock->requestedFrame());
        clock->advanceTo(next);
        ++frames;
    }
    // The view's updates, the animation frames among them, per hundred resting frames.
    state.counters["view_updates_per_100_frames"] = 100.0 * updated / std::max(frames, 1);
}
BENCHMARK(restingFrame)->Unit(benchmark::kMicrosecond);

} // namespace
