// The system monitor's reads: one memory sample of this machine's processes and one breakdown of
// an application (both repeated every 2 s while the memory view is open), and a full storage walk of a large tree
// against `du -s` on the same tree. MONITOR_BENCH_TREE names the tree to walk; /usr by default.
#include "Platform/Linux/ProcSystemMonitor.h"
#include "Platform/Linux/ProcessMemoryCache.h"
#include "Platform/Linux/ProcessTable.h"
#include "Platform/Linux/StorageScanner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString largeTree()
{
    const char* chosen = std::getenv("MONITOR_BENCH_TREE");
    return QString::fromLocal8Bit(chosen && *chosen ? chosen : "/usr");
}

void sampleApps(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ProcessTable::sampleApps({}));
    state.counters["processes"] = static_cast<double>(platform::ProcessTable::processes().size());
}
BENCHMARK(sampleApps)->Unit(benchmark::kMillisecond);

double processCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One round of the System tab's 2-s sampling loop (every application's memory and the machine's)
// on a machine with at least 300 processes, made up with idle children where there are fewer.
// `core_share` is the CPU time of a round over the 2 s between rounds: the share of one core the
// open memory view costs; the goal is at most 0.02. `cached` runs the rounds as the application
// does, with the figures of earlier rounds kept and 2 s of real time between rounds, long enough
// for every kept figure to come due again; `largestRow` as it does for the rewind tab's memory tile,
// whose kept figures are only followed; `everyRead` reads every process's memory each round.
using Refresh = platform::ProcessMemoryCache::Refresh;
void samplingLoopRound(benchmark::State& state, std::optional<Refresh> cached)
{
    std::vector<pid_t> children;
    for (auto count = platform::ProcessTable::processes().size(); count < 300; ++count) {
        const pid_t child = fork();
        if (child == 0) {
            pause();
            _exit(0);
        }
        children.push_back(child);
    }
    const ostrel::ApplicationIndex index = platform::ProcSystemMonitor::index({}, {});
    platform::ProcessMemoryCache cache;
    double cpu = 0;
    for (auto _ : state) {
        const double before = processCpuSeconds();
        benchmark::DoNotOptimize(
            platform::ProcessTable::sampleApps(index, cached ? &cache : nullptr, cached.value_or(Refresh::asNeeded)));
        benchmark::DoNotOptimize(platform::ProcessTable::system());
        cpu += processCpuSeconds() - before;
        if (cached) {
            state.PauseTiming();
            QThread::sleep(2);
            state.ResumeTiming();
        }
    }
    state.counters["processes"] = static_cast<double>(platform::ProcessTable::processes().size());
    state.counters["core_share"] = cpu / static_cast<double>(state.iterations()) / 2.0;
    for (const pid_t child : children) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}
BENCHMARK_CAPTURE(samplingLoopRound, everyRead, std::nullopt)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(samplingLoopRound, cached, Refresh::asNeeded)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(samplingLoopRound, largestRow, Refresh::never)->Unit(benchmark::kMillisecond)->Iterations(20);

// The breakdown of the expanded row, sampled again on every pass of the loop; this process
// stands for the application.
void sampleBreakdown(benchmark::State& state)
{
    ostrel::ApplicationIndex index;
    index.windowOwners.insert(
        static_cast<qint32>(getpid()), {QStringLiteral("/bench.desktop"), QStringLiteral("Bench")});
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ProcessTable::sampleBreakdown(QStringLiteral("/bench.desktop"), index));
}
BENCHMARK(sampleBreakdown)->Unit(benchmark::kMillisecond);

// The walk's time is the benchmark's time; `du` runs right after it on the same (now cached)
// tree, and `ratio` is walk time over du time.
void storageScanAgainstDu(benchmark::State& state)
{
    const QString tree = largeTree();
    double scanSeconds = 0;
    double duSeconds = 0;
    qint64 scannedBytes = 0;
    qint64 duBytes = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QStringList skipped;
        const auto usage = platform::StorageScanner::measure(
            tree, QStringLiteral("/nonexistent-home"), false, skipped, [] { return false; });
        const double scan = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(scan);
        scanSeconds += scan;
        scannedBytes = usage ? usage->bytes : -1;

        timer.restart();
        QProcess du;
        du.start(
            QStringLiteral("du"), {QStringLiteral("-s"), QStringLiteral("-x"), QStringLiteral("--block-size=1"), tree});
        du.waitForFinished(-1);
        duSeconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
        duBytes = du.readAllStandardOutput().split('\t').value(0).toLongLong();
    }
    state.counters["du_ms"] = duSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = duSeconds > 0 ? scanSeconds / duSeconds : 0;
    // The walk leaves out folders' own blocks, which du counts.
    state.counters["scanned_MB"] = static_cast<double>(scannedBytes) / 1e6;
    state.counters["du_MB"] = static_cast<double>(duBytes) / 1e6;
}
BENCHMARK(storageScanAgainstDu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
