#pragma once

#include "OstrelCore/Notifications/NotificationRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace ostrel {

class Calendar;

// A run of a day's notifications under one time-of-day title.
struct NotificationSection {
    QString title;
    QList<NotificationRecord> items;

    bool operator==(const NotificationSection&) const = default;
};

struct NotificationSections {
    // Splits records (newest first) into "Last hour" (today only), "Evening", "Afternoon" and
    // "Morning", keeping their order; a title repeats only when the records go back and forth.
    static QList<NotificationSection> split(
        const QList<NotificationRecord>& records, bool isToday, const QDateTime& now, const Calendar& calendar);
    // The title of one record's section.
    static QString title(
        const NotificationRecord& record, bool isToday, const QDateTime& now, const Calendar& calendar);
};

} // namespace ostrel
