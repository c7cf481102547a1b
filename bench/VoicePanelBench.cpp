// One frame of the voice panel's moving drawings, as the panel draws them up to 30 times a second
// on a 1× and a 2× display (the first argument): the wave (five ribbons of 91 samples, a blurred
// glow layer, sparkles) and the arc. A frame has to stay well inside the 33 ms between frames,
// next to the rest of the notch.
//
// And the talk key's card as it pops in under the notch and closes again: one 60 Hz frame of the
// real notch, the shape growing and the listening card arriving blurred, drawn whole: the mean
// frame, that of the card arriving, and the longest (the first, cold). The longest has to stay
// well inside the 16 ms of a beat.
#include "Ostrel/Features/Assistant/GlowArc.h"
#include "Ostrel/Features/Assistant/RibbonWave.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"

#include "BenchModel.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

template <class Draw>
void frames(benchmark::State& state, QSizeF size, Draw draw)
{
    const int ratio = int(state.range(0));
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    double t = 8e8; // seconds since 2001, as on a real clock
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, size, t);
        t += 1.0 / 30;
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The second argument is the microphone's level in percent: a silent room draws thin ribbons.
void waveFrame(benchmark::State& state)
{
    const float level = float(state.range(1)) / 100;
    frames(state, QSizeF(644, 50),
        [level](QPainter& painter, QSizeF size, double t) { RibbonWave::draw(painter, size, level, t); });
}
BENCHMARK(waveFrame)->ArgsProduct({{1, 2}, {0, 50}})->Unit(benchmark::kMillisecond);

void arcFrame(benchmark::State& state)
{
    frames(state, QSizeF(596, 40), [](QPainter& painter, QSizeF size, double t) { GlowArc::draw(painter, size, t); });
}
BENCHMARK(arcFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The argument is the display's pixels per point.
void popFrame(benchmark::State& state)
{
    BenchModel bench;
    ManualDelayedSteps steps;
    NotchController notch(bench.model, steps);
    VoiceAssistant assistant(bench.model, bench.fakes.services(), steps);
    const QSize size(780, 348);
    notch.view().resize(size);
    viewkit::ViewHost& host = notch.view().host();
    auto clock = std::make_shared<viewkit::ManualFrameClock>();
    host.setFrameClock(clock);
    const int ratio = int(state.range(0));
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    bool shown = false;
    int changes = 0;
    double longest = 0;
    // The frames of the card arriving, once its first arrival has built what stays.
    double arriving = 0;
    int arrivingFrames = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        if (!host.isAnimating()) {
            shown = !shown;
            ++changes;
            assistant.phase = shown ? VoicePhase::listening() : VoicePhase::idle();
            if (shown)
                notch.showVoice(assistant);
            else
                notch.endVoice();
            host.updateNow();
        }
        timer.start();
        clock->advance(1.0 / 60);
        host.layout(QSizeF(size));
        image.fill(Qt::transparent);
        QPainter painter(&image);
        host.paint(painter, QRectF(QPointF(), QSizeF(size)));
        painter.end();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        longest = std::max(longest, ms);
        if (shown && changes > 2) {
            arriving += ms;
            ++arrivingFrames;
        }
    }
    state.counters["longest_ms"] = longest;
    state.counters["arriving_ms"] = arrivingFrames > 0 ? arriving / arrivingFrames : 0;
}
BENCHMARK(popFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
