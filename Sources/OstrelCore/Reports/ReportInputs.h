#pragma once

#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Capture/ShelfItem.h"
#include "OstrelCore/Notifications/NotificationRecord.h"
#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Tracking/AppUsageRecord.h"
#include "OstrelCore/Tracking/WorkSessionRecord.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include <QDateTime>
#include <QStringList>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ostrel {

class ActivityStore;
class ClipboardStore;
class NotificationStore;
class ShelfStore;

// Everything a report is built from, read once from the stores. A plain value: once gathered it
// can move to a background task and shares nothing with the stores. Every list is oldest first.
struct ReportInputs {
    // Contiguous, oldest first; may be empty.
    QList<LocalDay> days;
    // The days' calendar; its time zone is also the workbook's.
    Calendar calendar;
    // When the report was asked for.
    QDateTime now;
    QString userName;
    // By day key; every day of `days` has an entry, earliest start first.
    QHash<QString, QList<WorkSessionRecord>> sessions;
    // The running session, kept only when the range holds the day of `now`.
    std::optional<WorkTracker::Session> current;
    // Overlapping the days' span, earliest start first, not clipped.
    QList<AppInterval> intervals;
    // By day key; every day of `days` has an entry, as the store orders it.
    QHash<QString, QList<AppUsageRecord>> usage;
    QList<NotificationRecord> notifications;
    QList<ClipboardItem> clipboard;
    QList<ShelfItem> shelf;
    // The shortest gap between two stretches of work that counts as a break.
    double minBreakSeconds = 0;

    // The first day's start; `now` without days.
    QDateTime start() const;
    // The last day's end or `now`, whichever is earlier; `now` without days.
    QDateTime end() const;

    // Reads the days' records. Never fails: a store read that throws counts as no records and its
    // source is added to `unreadable`, so that the caller does not pass an incomplete report as whole.
    // Once `cancelled` answers true no further read starts, and what was read is no report.
    static ReportInputs gather(const QList<LocalDay>& days, const Calendar& calendar, const QDateTime& now,
        const QString& userName, const std::optional<WorkTracker::Session>& current, double minBreakSeconds,
        const ActivityStore& activity, const NotificationStore& notifications, const ClipboardStore& clipboard,
        const ShelfStore& shelf, QStringList* unreadable = nullptr, const std::function<bool()>& cancelled = {});
};

} // namespace ostrel
