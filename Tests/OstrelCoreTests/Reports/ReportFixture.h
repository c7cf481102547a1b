#pragma once

#include "OstrelCore/Reports/ReportInputs.h"

#include <QTimeZone>

// Hand-made report inputs over a fixed calendar: New York time, US English.
namespace reportfixture {

inline ostrel::Calendar calendar()
{
    return ostrel::Calendar(
        QTimeZone("America/New_York"), Qt::Sunday, QLocale(QLocale::English, QLocale::UnitedStates));
}

// `hour`:`minute` local time on day `day` of March 2024 (before the spring change on the 10th).
inline QDateTime local(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second), QTimeZone("America/New_York"));
}

inline ostrel::LocalDay march(int day)
{
    return ostrel::LocalDay(QStringLiteral("2024-03-%1").arg(day, 2, 10, QLatin1Char('0')));
}

// Inputs for the given days with nothing recorded; every day has its empty entries.
inline ostrel::ReportInputs inputs(const QList<ostrel::LocalDay>& days, const QDateTime& now)
{
    ostrel::ReportInputs in {days, calendar(), now, {}, {}, std::nullopt, {}, {}, {}, {}, {}, 300};
    for (const ostrel::LocalDay& day : days) {
        in.sessions.insert(day.key(), {});
        in.usage.insert(day.key(), {});
    }
    return in;
}

inline ostrel::AppInterval interval(const QString& bundleId, const QDateTime& start, const QDateTime& end)
{
    static int next = 0;
    return {QStringLiteral("I%1").arg(++next), ostrel::LocalDay(start, calendar()).key(), bundleId,
        bundleId.section(u'.', -1), std::nullopt, start, end};
}

inline ostrel::WorkSessionRecord session(const QString& id, const QDateTime& start, const QDateTime& lastActive,
    std::optional<QDateTime> ended, qint64 active, std::optional<QString> reason)
{
    return {id, ostrel::LocalDay(start, calendar()).key(), start, lastActive, ended, active, reason};
}

inline ostrel::AppUsageRecord usage(
    const ostrel::LocalDay& day, const QString& bundleId, qint64 activations, qint64 launches)
{
    return {day.key(), bundleId, bundleId.section(u'.', -1), std::nullopt, activations, launches, 0, QDateTime()};
}

inline ostrel::ClipboardItem clip(ostrel::ClipboardKind kind, const QDateTime& at,
    std::optional<QString> text = std::nullopt, qint64 bytes = 0, std::optional<QString> source = std::nullopt)
{
    static int next = 0;
    return {QStringLiteral("C%1").arg(++next), kind, std::move(text), std::nullopt, QStringLiteral("hash%1").arg(next),
        std::move(source), bytes, false, at};
}

inline ostrel::NotificationRecord note(const QString& app, const QDateTime& at,
    std::optional<QString> title = std::nullopt, std::optional<QString> subtitle = std::nullopt,
    std::optional<QString> body = std::nullopt)
{
    static int next = 0;
    return {QStringLiteral("N%1").arg(++next), QStringLiteral("key%1").arg(next),
        ostrel::LocalDay(at, calendar()).key(), app, std::nullopt, std::move(title), std::move(subtitle),
        std::move(body), at};
}

inline ostrel::ShelfItem shelfItem(ostrel::ShelfKind kind, const QDateTime& at,
    const QString& name = QStringLiteral("f"), const QString& path = QStringLiteral("/f"))
{
    static int next = 0;
    return {QStringLiteral("S%1").arg(++next), kind, path, std::nullopt, name, false, false, at};
}

} // namespace reportfixture
