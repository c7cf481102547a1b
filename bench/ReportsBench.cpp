// The productivity workbook for a month of busy days: 30 days with about 2,000 foreground
// intervals, 20 work sessions, 100 notifications, 50 copies and 5 shelf items a day. Reports the
// time to build the nine sheets and write the .xlsx, the file's size and the peak memory above
// what the inputs already take, and the time to read the same month's inputs from a database file.
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Database/PersistableRecord.h"
#include "OstrelCore/Export/ProductivityReport.h"
#include "OstrelCore/Services/ActivityStore.h"
#include "OstrelCore/Services/ClipboardStore.h"
#include "OstrelCore/Services/NotificationStore.h"
#include "OstrelCore/Services/ShelfStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

using namespace ostrel;

namespace {

constexpr int dayCount = 30;
constexpr int intervalsPerDay = 2000;

ReportInputs busyMonth()
{
    const Calendar calendar(QTimeZone("Europe/Berlin"), Qt::Monday, QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<LocalDay> days
        = LocalDay::days(LocalDay(QStringLiteral("2024-03-01")), LocalDay(QStringLiteral("2024-03-30")), calendar);
    ReportInputs in {days, calendar, days.last().endDate(calendar), QStringLiteral("Asha"), {}, std::nullopt, {}, {},
        {}, {}, {}, 300};
    int id = 0;
    for (const LocalDay& day : days) {
        const QDateTime start = day.startDate(calendar).addSecs(8 * 3600);
        QList<WorkSessionRecord> sessions;
        for (int s = 0; s < 20; ++s) {
            const QDateTime begin = start.addSecs(s * 1800);
            sessions.append({QString::number(++id), day.key(), begin, begin.addSecs(1500), begin.addSecs(1500), 1500,
                QStringLiteral("away")});
        }
        in.sessions.insert(day.key(), sessions);
        QList<AppUsageRecord> usage;
        for (int app = 0; app < 40; ++app) {
            usage.append({day.key(), QStringLiteral("org.app%1").arg(app), QStringLiteral("App %1").arg(app),
                std::nullopt, 50, 2, 600, start});
        }
        in.usage.insert(day.key(), usage);
        for (int i = 0; i < intervalsPerDay; ++i) {
            const QDateTime begin = start.addSecs(i * 18);
            const QString app = QStringLiteral("org.app%1").arg(i % 40);
            in.intervals.append({QString::number(++id), day.key(), app, QStringLiteral("App %1").arg(i % 40),
                std::nullopt, begin, begin.addSecs(17)});
        }
        for (int n = 0; n < 100; ++n) {
            const QDateTime at = start.addSecs(n * 360);
            in.notifications.append({QString::number(++id), QString::number(id), day.key(), QStringLiteral("Mail"),
                std::nullopt, QStringLiteral("Message %1").arg(n), std::nullopt,
                QStringLiteral("A body of a typical length, with a link or two and a few words more.").repeated(2),
                at});
        }
        for (int c = 0; c < 50; ++c) {
            in.clipboard.append(
                {QString::number(++id), ClipboardKind::text, QStringLiteral("copied text %1 ").arg(c).repeated(20),
                    std::nullopt, QString::number(id), QStringLiteral("Editor"), 300, false, start.addSecs(c * 700)});
        }
        for (int s = 0; s < 5; ++s) {
            in.shelf.append(
                {QString::number(++id), ShelfKind::screenshot, QStringLiteral("/home/a/Shelf/Shot %1.png").arg(id),
                    std::nullopt, QStringLiteral("Shot %1.png").arg(id), true, false, start.addSecs(s * 5000)});
        }
    }
    return in;
}

qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts a fresh peak: the kernel resets the high-water mark of the resident set to its current size.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void workbookForAMonth(benchmark::State& state)
{
    const ReportInputs in = busyMonth();
    const QDateTime created = QDateTime::currentDateTimeUtc();
    resetPeak();
    const qint64 before = statusKilobytes("VmRSS:");
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray workbook = ProductivityReport::workbook(in, created);
        bytes = workbook.size();
        benchmark::DoNotOptimize(workbook.constData());
    }
    state.counters["workbook_MB"] = double(bytes) / 1e6;
    state.counters["peak_over_inputs_MB"] = double(statusKilobytes("VmHWM:") - before) / 1024;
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
    db->write([&](Connection& c) {
        for (const LocalDay& day : month.days) {
            for (const WorkSessionRecord& session : month.sessions.value(day.key()))
                insertRecord(c, session);
            for (const AppUsageRecord& usage : month.usage.value(day.key()))
                insertRecord(c, usage);
        }
        for (const AppInterval& interval : month.intervals)
            insertRecord(c, interval);
        for (const NotificationRecord& notification : month.notifications)
            insertRecord(c, notification);
        for (const ClipboardItem& item : month.clipboard)
            insertRecord(c, item);
        for (const ShelfItem& item : month.shelf)
            insertRecord(c, item);
    });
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

} // namespace
