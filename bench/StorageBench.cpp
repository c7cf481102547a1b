// The cost of the tick's storage work: a session checkpoint plus a foreground credit, and the
// reads of one day's sessions and totals in a database that holds a year of history.
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/ActivityStore.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

struct YearOfHistory {
    YearOfHistory()
        : db(DatabaseManager::open(dir.filePath(QStringLiteral("ostrel.sqlite"))))
        , store(*db)
    {
        const Calendar calendar = Calendar::gregorian(QTimeZone::utc());
        const QList<LocalDay> days
            = LocalDay::days(LocalDay(QStringLiteral("2024-01-01")), LocalDay(QStringLiteral("2024-12-31")), calendar);
        for (const LocalDay& day : days) {
            const QDateTime start = day.startDate(calendar).addSecs(9 * 3600);
            for (int s = 0; s < 6; ++s) {
                store.save({QStringLiteral("%1-%2").arg(day.key()).arg(s), day.key(), start.addSecs(s * 3600),
                    start.addSecs(s * 3600 + 1800), 1800});
            }
            for (int app = 0; app < 15; ++app)
                store.addForeground(
                    60, QStringLiteral("app.%1").arg(app), QStringLiteral("App"), std::nullopt, day, start);
        }
        today = days.last();
    }

    QTemporaryDir dir;
    std::unique_ptr<DatabaseManager> db;
    ActivityStore store;
    LocalDay today {QString()};
};

void tickWrites(benchmark::State& state)
{
    YearOfHistory history;
    const QDateTime now = history.today.startDate(Calendar::gregorian(QTimeZone::utc())).addSecs(20 * 3600);
    double seconds = 0;
    for (auto _ : state) {
        seconds += 10;
        history.store.save({QStringLiteral("open"), history.today.key(), now, now.addSecs(qint64(seconds)), seconds});
        history.store.addForeground(
            10, QStringLiteral("app.1"), QStringLiteral("App"), std::nullopt, history.today, now);
    }
}
BENCHMARK(tickWrites)->Unit(benchmark::kMicrosecond);

void dayReads(benchmark::State& state)
{
    YearOfHistory history;
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.store.sessions(history.today));
        benchmark::DoNotOptimize(history.store.usage(history.today));
    }
}
BENCHMARK(dayReads)->Unit(benchmark::kMicrosecond);

} // namespace
