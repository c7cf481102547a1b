// The notch opening and closing as the panel draws it: one 60 Hz frame of the real root view while
// the shape springs between the closed notch and the open panel, with the controller on the
// in-memory platform and a real model, and a tab switch in the open panel: each frame at most
// 4 ms. And the closed notch while music plays, whose equaliser moves 30 times a second: a frame
// at most 0.5 ms, the update, the layout and the drawing of what changed.
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DelayedSteps.h"
#include "ViewKit/FrameClock.h"
#include "ViewKit/HostingView.h"

#include "BenchModel.h"
#include "DrawFrame.h"

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

struct Notch : BenchModel {
    ManualDelayedSteps steps;
    NotchController controller {model, steps};
    // The panel's view has the frame's size, as on screen: each update lays it out once, at that size.
    const viewkit::RenderOptions options {QSizeF(780, 348), 1};
    Notch() { controller.view().resize(options.size.toSize()); }
};

void openCloseFrame(benchmark::State& state)
{
    Notch notch;
    viewkit::ViewHost& host = notch.controller.view().host();
    auto clock = std::make_shared<viewkit::ManualFrameClock>();
    host.setFrameClock(clock);
    const viewkit::RenderOptions& options = notch.options;
    host.render(options);
    int frames = 0;
    for (auto _ : state) {
        if (!host.isAnimating()) {
            notch.controller.toggle(std::nullopt);
            host.updateNow();
        }
        clock->advance(1.0 / 60);
        benchmark::DoNotOptimize(host.render(options));
        ++frames;
    }
    state.counters["frames"] = frames;
}
BENCHMARK(openCloseFrame)->Unit(benchmark::kMillisecond);

// A press on another tab of the open panel: the update that swaps the tab's view and the frame
// that shows it, cycling through the shelf, the clipboard and a tab with no view yet.
void switchTabFrame(benchmark::State& state)
{
    Notch notch;
    viewkit::ViewHost& host = notch.controller.view().host();
    auto clock = std::make_shared<viewkit::ManualFrameClock>();
    host.setFrameClock(clock);
    const viewkit::RenderOptions& options = notch.options;
    notch.controller.open(NotchTab::shelf);
    host.render(options);
    while (host.isAnimating()) {
        clock->advance(1.0 / 60);
        host.render(options);
    }
    const NotchTab cycle[] = {NotchTab::clipboard, NotchTab::today, NotchTab::shelf};
    std::size_t next = 0;
    for (auto _ : state) {
        notch.model.tab = cycle[next++ % std::size(cycle)];
        host.updateNow();
        benchmark::DoNotOptimize(host.render(options));
    }
}
BENCHMARK(switchTabFrame)->Unit(benchmark::kMillisecond);

void equalizerFrame(benchmark::State& state)
{
    Notch notch;
    notch.model.nowPlaying().track = NowPlayingTrack {QStringLiteral("Harbour Lights"), QStringLiteral("Mira Vale"), {},
        180, 20, notch.clock.now(), 1, true, std::nullopt};
    viewkit::ViewHost& host = notch.controller.view().host();
    auto clock = std::make_shared<viewkit::ManualFrameClock>();
    host.setFrameClock(clock);
    QImage image(notch.options.size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto frame = [&] { bench::drawFrame(host, image); };
    host.updateNow();
    for (int settle = 0; settle < 120; ++settle) {
        clock->advance(1.0 / 60);
        frame();
    }
    for (auto _ : state) {
        clock->advance(1.0 / 30);
        frame();
    }
}
BENCHMARK(equalizerFrame)->Unit(benchmark::kMicrosecond);

} // namespace
