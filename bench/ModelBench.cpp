// The cost on the UI thread of the model's ten-second tick on a real database file while the user
// works: the tracker sample, the writes it queues for the writer thread (waited for untimed), the
// reads it asks for, today's statistics and the checks; and the same with the notch open, when the
// timeline and the rewind are rebuilt too, on a day that already holds many application switches.

#include "BenchModel.h"

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

struct WorkingModel : BenchModel {
    explicit WorkingModel(int earlierSwitches)
    {
        const platform::RunningApplication first {
            101, QStringLiteral("editor"), QStringLiteral("Editor"), std::nullopt, true};
        const platform::RunningApplication second {
            102, QStringLiteral("browser"), QStringLiteral("Browser"), std::nullopt, true};
        model.tick();
        for (int i = 0; i < earlierSwitches; ++i) {
            clock.advance(10);
            model.tick();
            model.appActivated(i % 2 == 0 ? second : first);
        }
        fakes.idleTime.seconds = 1;
    }
};

void workingTick(benchmark::State& state)
{
    WorkingModel working(0);
    for (auto _ : state) {
        working.clock.advance(10);
        working.model.tick();
        // The tick's writes are the writer thread's: timed apart, and not left to pile up.
        state.PauseTiming();
        working.model.waitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(workingTick)->Unit(benchmark::kMicrosecond);

void tickWithTheNotchOpen(benchmark::State& state)
{
    WorkingModel working(int(state.range(0)));
    working.model.setPanelOpen(true);
    for (auto _ : state) {
        working.clock.advance(10);
        working.model.tick();
        state.PauseTiming();
        working.model.waitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(tickWithTheNotchOpen)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
