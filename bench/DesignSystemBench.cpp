// The notch's week of activity: a 24 × 7 dot grid on a tint card, as one frame at a pixel ratio
// of 2 (the grid draws every cell in one canvas pass); and building the grain texture once.
#include "Observation/Observable.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "OstrelCore/DesignSystem/GrainNoise.h"
#include "ViewKit/ViewHost.h"

#include <benchmark/benchmark.h>

using namespace ostrel;
using namespace viewkit;

namespace {

View week(int seed)
{
    DotGrid grid {.columns = 24, .rows = 7, .tint = Tint::today, .dot = 8, .gap = 2.5};
    grid.value = [seed](int hour, int day) -> std::optional<double> {
        if (hour < 7 || hour > 19)
            return std::nullopt;
        return ((hour * 7 + day * 3 + seed) % 11) / 10.0;
    };
    grid.highlighted = DotGrid::Cell {seed % 24, -1};
    return TintCard {Tint::today, 14,
        VStack(10, HorizontalAlignment::leading,
            {CardHeader {QStringLiteral("timer"), QStringLiteral("This week"), QStringLiteral("31h 20m"), Tint::today,
                 std::nullopt},
                View(grid)})};
}

void BM_WeekCardFrame(benchmark::State& s)
{
    Observable<int> seed {0};
    ViewHost host([&] { return week(seed()); });
    const RenderOptions options {QSizeF(300, 0), 2, ColorScheme::dark};
    host.render(options);
    for (auto _ : s) {
        seed = seed.untracked() + 1; // every frame shows a new hover column and values
        host.updateNow();
        benchmark::DoNotOptimize(host.render(options));
    }
}
BENCHMARK(BM_WeekCardFrame)->Unit(benchmark::kMillisecond);

void BM_GrainTexture(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(GrainNoise::pixels());
}
BENCHMARK(BM_GrainTexture)->Unit(benchmark::kMicrosecond);

} // namespace
