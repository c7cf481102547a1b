#pragma once

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/LocalDay.h"

#include "Support/QStringPrinter.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace trackingtest {

// Tuesday 5 March 2024 in UTC, the day every tracking test lives on; `dayOffset` moves to the
// days around it.
inline QDateTime at(int hour, int minute = 0, int second = 0, int dayOffset = 0)
{
    return QDateTime(QDate(2024, 3, 5).addDays(dayOffset), QTime(hour, minute, second), QTimeZone::utc());
}

inline ostrel::Calendar utcCalendar()
{
    return ostrel::Calendar::gregorian(QTimeZone::utc());
}

inline ostrel::LocalDay dayOf(const QDateTime& instant)
{
    return ostrel::LocalDay(instant, utcCalendar());
}

inline QString clockText(const QDateTime& instant)
{
    return instant.toUTC().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace trackingtest
