// The mascot's frames as its window draws them: the tiny resting mascot whose eyes follow the
// pointer or wander (the frame timer writes a new gaze eight times a second) and blink. A frame in
// which only the eyes move must cost well under a millisecond: the update it starts, the layout and
// the drawing of the area that changed, into a window-sized image at scale 1 and 2.
#include "Ostrel/Features/Mascot/MascotArt.h"
#include "Ostrel/Features/Mascot/MascotState.h"
#include "Ostrel/Features/Mascot/MascotView.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/ViewHost.h"

#include "DrawFrame.h"

#include <QImage>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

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
    std::shared_ptr<viewkit::ManualFrameClock> clock = std::make_shared<viewkit::ManualFrameClock>();
    QImage image;
};

void eyesOnlyFrame(benchmark::State& state)
{
    Mascot mascot(double(state.range(0)));
    double x = 0;
    for (auto _ : state) {
        x = x > 0.9 ? -0.9 : x + 0.05;
        mascot.state.look = QPointF(x, std::sin(x) * 0.3 + 0.2);
        mascot.host.updateNow();
        mascot.paintDirty();
    }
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

} // namespace
