#pragma once

#include "OstrelCore/Reports/ReportInputs.h"
#include "OstrelCore/Reports/XLSXSheet.h"
#include "OstrelCore/Tracking/AppSlice.h"
#include "OstrelCore/Tracking/DayStats.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The productivity workbook: per-day and per-application figures, the nine sheets and the file's
// bytes, all pure functions of gathered ReportInputs, so they run on a background task.
struct ProductivityReport {
    struct DayRow {
        LocalDay day;
        DayStats stats;
        // The end of the day's last stretch of work.
        std::optional<QDateTime> lastActive;
        // The application in front the longest.
        std::optional<AppSlice> topApp;
        // Shelf screenshots and screen recordings.
        qint64 screenshots = 0;
        qint64 copies = 0;
        qint64 notifications = 0;
        // Active seconds of the day's sessions in each of its 24 clock hours (DayHours::starts).
        QList<double> hourlySeconds;
    };

    struct AppRow {
        QString name;
        // In front within the report's span.
        double seconds = 0;
        // Of all applications' seconds, 0 … 1.
        double share = 0;
        qint64 opens = 0;
        qint64 launches = 0;
        qint64 daysUsed = 0;

        bool operator==(const AppRow&) const = default;
    };

    // One row per day of the inputs, in order.
    static QList<DayRow> dayRows(const ReportInputs& inputs);
    // Applications with foreground time, most first (ties: more opens first), then those only
    // opened or launched.
    static QList<AppRow> appRows(const ReportInputs& inputs);

    // "Tavrin report", with the range's first and last day in the locale's short form.
    static QString title(const ReportInputs& inputs);
    static QList<XLSXCell> header(const QStringList& titles);

    static XLSXSheet summary(const ReportInputs& inputs, const QList<DayRow>& days, const QList<AppRow>& apps);
    static XLSXSheet daysSheet(const QList<DayRow>& days, const Calendar& calendar);
    static XLSXSheet hoursSheet(const QList<DayRow>& days, const Calendar& calendar);
    static XLSXSheet appsSheet(const QList<AppRow>& apps);
    static XLSXSheet timelineSheet(const ReportInputs& inputs);
    static XLSXSheet sessionsSheet(const ReportInputs& inputs);
    static XLSXSheet notificationsSheet(const ReportInputs& inputs);
    static XLSXSheet clipboardSheet(const ReportInputs& inputs);
    static XLSXSheet shelfSheet(const ReportInputs& inputs);

    // Summary, Days, Hours, Apps, Timeline, Work sessions, Notifications, Clipboard, Shelf.
    static QList<XLSXSheet> sheets(const ReportInputs& inputs);
    // The .xlsx file, dates and times in the inputs' time zone; `created` is stamped inside.
    static QByteArray workbook(const ReportInputs& inputs, const QDateTime& created = QDateTime::currentDateTimeUtc());
};

} // namespace ostrel
