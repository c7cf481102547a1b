// The productivity workbook for a month of busy days: 30 days with about 2,000 foreground
// intervals, 20 work sessions, 100 notifications, 50 copies and 5 shelf items a day. Reports the
// time to build the nine sheets and write the .xlsx, the file's size and the peak memory above
// what the inputs already take, and the time to read the same month's inputs from a database file.
// Also the data export of a year of such days into a file on a worker: the main thread's longest
// stall meanwhile and the peak memory above what was in use before.
#include "BusyDays.h"
#include "Heartbeat.h"
#include "ResidentMemory.h"

#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelCore/Capture/ShelfStore.h"
#include "OstrelCore/Notifications/NotificationStore.h"
#include "OstrelCore/Persistence/DataExporter.h"
#include "OstrelCore/Reports/ProductivityReport.h"
#include "OstrelCore/Tracking/ActivityStore.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

ReportInputs busyMonth()
{
    return bench::busyDays(LocalDay(QStringLiteral("2024-03-01")), 30);
}

void workbookForAMonth(benchmark::State& state)
{
    const ReportInputs in = busyMonth();
    const QDateTime created = QDateTime::currentDateTimeUtc();
    bench::resetPeak();
    const qint64 before = bench::statusKilobytes("VmRSS:");
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray workbook = ProductivityReport::workbook(in, created);
        bytes = workbook.size();
        benchmark::DoNotOptimize(workbook.constData());
    }
    state.counters["workbook_MB"] = double(bytes) / 1e6;
    state.counters["peak_over_inputs_MB"] = double(bench::statusKilobytes("VmHWM:") - before) / 1024;
    state.counters["timeline_rows"] = double(in.intervals.size());
}
BENCHMARK(workbookForAMonth)->Unit(benchmark::kMillisecond);

void rowsForAMonth(benchmark::State& state)
{
    const ReportInputs in = busyMonth();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ProductivityReport::dayRows(in));
        benchmark::DoNotOptimize(ProductivityReport::appRows(in));
    }
}
BENCHMARK(rowsForAMonth)->Unit(benchmark::kMillisecond);

void readingAMonth(benchmark::State& state)
{
    const ReportInputs month = busyMonth();
    QTemporaryDir folder;
    const std::unique_ptr<DatabaseManager> db = DatabaseManager::open(folder.filePath(QStringLiteral("ostrel.sqlite")));
    bench::storeDays(*db, month);
    const ActivityStore activity(*db);
    const NotificationStore notifications(*db);
    const ClipboardStore clipboard(*db, folder.filePath(QStringLiteral("clipboard")));
    const ShelfStore shelf(*db, folder.filePath(QStringLiteral("shelf")));
    qsizetype rows = 0;
    for (auto _ : state) {
        const ReportInputs read = ReportInputs::gather(month.days, month.calendar, month.now, month.userName,
            std::nullopt, month.minBreakSeconds, activity, notifications, clipboard, shelf);
        rows = read.intervals.size();
    }
    state.counters["timeline_rows"] = double(rows);
}
BENCHMARK(readingAMonth)->Unit(benchmark::kMillisecond);

void dataExportForAYear(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::unique_ptr<DatabaseManager> db = DatabaseManager::open(folder.filePath(QStringLiteral("ostrel.sqlite")));
    bench::storeDays(*db, bench::busyDays(LocalDay(QStringLiteral("2024-01-01")), 365));
    const QString target = folder.filePath(QStringLiteral("export.json"));
    for (auto _ : state) {
        bench::resetPeak();
        const qint64 before = bench::statusKilobytes("VmRSS:");
        const std::unique_ptr<QThread> worker(QThread::create([&] {
            QSaveFile file(target);
            file.open(QIODevice::WriteOnly);
            DataExporter::exportJSON(*db, QDateTime::currentDateTimeUtc(), file);
            file.commit();
        }));
        const bench::Stall stall = bench::measureStall([&] { worker->start(); }, [&] { return worker->isFinished(); });
        worker->wait();
        state.counters["stall_ms"] = stall.longestMs;
        state.counters["stall_cpu_ms"] = stall.longestCpuMs;
        state.counters["total_ms"] = stall.totalMs;
        state.counters["peak_over_start_MB"] = double(bench::statusKilobytes("VmHWM:") - before) / 1024;
        state.counters["file_MB"] = double(QFile(target).size()) / 1e6;
    }
}
BENCHMARK(dataExportForAYear)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
