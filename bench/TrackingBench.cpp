// The cost of what the tick and the day views compute from foreground intervals and sessions: a
// busy day of application switches turned into timelines, breakdowns, statistics and the rewind,
// and the interval statements on a database that holds two weeks of switches.
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"
#include "OstrelCore/Tracking/DayStats.h"
#include "OstrelCore/Tracking/Rewind.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

const QDateTime dayStart(QDate(2024, 3, 5), QTime(0, 0), QTimeZone::utc());
const QString dayKey = QStringLiteral("2024-03-05");

// Fourteen hours from 08:00 with a switch every 25 s among 12 applications, and a session per hour.
struct BusyDay {
    BusyDay()
    {
        for (int i = 0; i < 14 * 3600 / 25; ++i) {
            const QDateTime start = dayStart.addSecs(8 * 3600 + i * 25);
            const QString app = QStringLiteral("app.%1").arg(i % 12);
            intervals.append({QString::number(i), dayKey, app, app, std::nullopt, start, start.addSecs(24)});
        }
        for (int h = 0; h < 14; ++h) {
            const QDateTime start = dayStart.addSecs((8 + h) * 3600);
            sessions.append({QString::number(h), dayKey, start, start.addSecs(3000), start.addSecs(3000), 2900,
                QStringLiteral("away")});
        }
    }
    QList<AppInterval> intervals;
    QList<WorkSessionRecord> sessions;
};

void hourlyBuckets(benchmark::State& state)
{
    const BusyDay day;
    for (auto _ : state)
        benchmark::DoNotOptimize(ActivityTimeline::buckets(day.intervals, dayStart, 3600, 24));
}
BENCHMARK(hourlyBuckets)->Unit(benchmark::kMicrosecond);

void minuteBuckets(benchmark::State& state)
{
    const BusyDay day;
    for (auto _ : state)
        benchmark::DoNotOptimize(ActivityTimeline::buckets(day.intervals, dayStart, 60, 1440));
}
BENCHMARK(minuteBuckets)->Unit(benchmark::kMicrosecond);

void dayBreakdown(benchmark::State& state)
{
    const BusyDay day;
    for (auto _ : state)
        benchmark::DoNotOptimize(ActivityTimeline::breakdown(day.intervals, dayStart, dayStart.addDays(1)));
}
BENCHMARK(dayBreakdown)->Unit(benchmark::kMicrosecond);

void dayStatistics(benchmark::State& state)
{
    const BusyDay day;
    for (auto _ : state)
        benchmark::DoNotOptimize(DayStats::compute(day.sessions, std::nullopt, 300));
}
BENCHMARK(dayStatistics)->Unit(benchmark::kMicrosecond);

void rewindOfTheDay(benchmark::State& state)
{
    const BusyDay day;
    const QDateTime now = dayStart.addSecs(22 * 3600);
    for (auto _ : state) {
        const auto blocks = Rewind::blocks(day.sessions, std::nullopt, day.intervals, {}, {}, dayStart, now, 300);
        benchmark::DoNotOptimize(Rewind::summary(blocks, dayStart, false));
    }
}
BENCHMARK(rewindOfTheDay)->Unit(benchmark::kMicrosecond);

struct TwoWeeksOfSwitches {
    TwoWeeksOfSwitches()
        : db(DatabaseManager::open(dir.filePath(QStringLiteral("ostrel.sqlite"))))
        , store(*db)
    {
        const Calendar calendar = Calendar::gregorian(QTimeZone::utc());
        for (int d = -13; d <= 0; ++d) {
            const LocalDay day = LocalDay(dayKey).adding(d, calendar);
            for (int i = 0; i < 1000; ++i) {
                const QDateTime at = day.startDate(calendar).addSecs(8 * 3600 + i * 50);
                last = store.openInterval(
                    QStringLiteral("app.%1").arg(i % 12), QStringLiteral("App"), std::nullopt, day, at);
                store.extendInterval(last.id, at.addSecs(49));
            }
        }
    }
    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> db;
    ActivityStore store;
    AppInterval last;
};

void tickExtendsTheOpenInterval(benchmark::State& state)
{
    TwoWeeksOfSwitches history;
    QDateTime to = history.last.end;
    for (auto _ : state)
        history.store.extendInterval(history.last.id, to = to.addSecs(10));
}
BENCHMARK(tickExtendsTheOpenInterval)->Unit(benchmark::kMicrosecond);

void intervalsOfADay(benchmark::State& state)
{
    TwoWeeksOfSwitches history;
    for (auto _ : state)
        benchmark::DoNotOptimize(history.store.intervals(dayStart, dayStart.addDays(1)));
}
BENCHMARK(intervalsOfADay)->Unit(benchmark::kMicrosecond);

} // namespace
