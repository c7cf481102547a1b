// One frame of the voice panel's moving drawings, as the panel draws them up to 30 times a second
// on a 2× display: the wave (five ribbons of 91 samples, a blurred glow layer, sparkles) and the
// arc. A frame has to stay well inside the 33 ms between frames, next to the rest of the notch.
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
    QImage image((size * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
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

void waveFrame(benchmark::State& state)
{
    frames(state, QSizeF(644, 50),
        [](QPainter& painter, QSizeF size, double t) { RibbonWave::draw(painter, size, 0.5f, t); });
}
BENCHMARK(waveFrame)->Unit(benchmark::kMillisecond);

void arcFrame(benchmark::State& state)
{
    frames(state, QSizeF(596, 40), [](QPainter& painter, QSizeF size, double t) { GlowArc::draw(painter, size, t); });
}
BENCHMARK(arcFrame)->Unit(benchmark::kMillisecond);

} // namespace
