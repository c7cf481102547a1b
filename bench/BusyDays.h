// Busy days of a heavy user, shared by the benchmarks that read or export them: about 2,000
// foreground intervals, 20 work sessions, 40 applications' usage, 100 notifications, 50 copies
// and 5 shelf items a day.
#pragma once

#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Database/PersistableRecord.h"
#include "OstrelCore/Reports/ReportInputs.h"

#include <QTimeZone>

namespace bench {

using namespace ostrel;

// `count` days from `first`, as the report's inputs of those days.
inline ReportInputs busyDays(const LocalDay& first, int count)
{
    const Calendar calendar(QTimeZone("Europe/Berlin"), Qt::Monday, QLocale(QLocale::English, QLocale::UnitedStates));
    const QList<LocalDay> days = LocalDay::days(first, first.adding(count - 1, calendar), calendar);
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
        for (int i = 0; i < 2000; ++i) {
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

// Writes the days' records into `db`, as the stores would have.
inline void storeDays(DatabaseManager& db, const ReportInputs& days)
{
    db.write([&](Connection& c) {
        for (const LocalDay& day : days.days) {
            for (const WorkSessionRecord& session : days.sessions.value(day.key()))
                insertRecord(c, session);
            for (const AppUsageRecord& usage : days.usage.value(day.key()))
                insertRecord(c, usage);
        }
        for (const AppInterval& interval : days.intervals)
            insertRecord(c, interval);
        for (const NotificationRecord& notification : days.notifications)
            insertRecord(c, notification);
        for (const ClipboardItem& item : days.clipboard)
            insertRecord(c, item);
        for (const ShelfItem& item : days.shelf)
            insertRecord(c, item);
    });
}

} // namespace bench
