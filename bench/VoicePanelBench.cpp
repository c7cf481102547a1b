// One frame of the voice panel's moving drawings, as the panel draws them up to 30 times a second
// on a 1× and a 2× display (the first argument): the wave (five ribbons of 91 samples, a blurred
// glow layer, sparkles) and the arc. A frame has to stay well inside the 33 ms between frames,
// next to the rest of the notch.
#include "Ostrel/Features/Assistant/GlowArc.h"
#include "Ostrel/Features/Assistant/RibbonWave.h"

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

} // namespace
