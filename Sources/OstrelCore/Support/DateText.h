#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace ostrel {

class Calendar;

// Dates written the way the user's locale writes a chosen set of fields: the locale picks the
// order, the words and the punctuation (ICU's date-pattern generator), and the instant is shown
// in the calendar's time zone.
struct DateText {
    enum class Fields {
        // Mar 4, 2025
        abbreviatedMonthDayYear,
        // Monday, June 3
        weekdayMonthDay,
        // Mar 4, 2025, 3:07 PM
        abbreviatedDateShortTime,
        // Tuesday, June 3, 2025
        weekdayDayMonthYear,
        // Tue, Jun 3
        abbreviatedWeekdayDayMonth,
        // 03/04/2025, 15:07: two-digit month, day, 24-hour and minute
        numericDateTwentyFourHourTime,
        // Jun 3
        abbreviatedMonthDay,
        // 3:07 PM, 15:07: the hour as the locale counts hours, and the minute
        hourMinute,
    };

    static QString format(const QDateTime& instant, Fields fields, const Calendar& calendar);
    // The same fields in the same order as a Qt date format ("MMM d", "d MMM yyyy"), for date
    // editors, which write them with Qt's names for the calendar's locale. Date fields only.
    static QString editorFormat(Fields fields, const Calendar& calendar);
    // The time of day as hours and minutes in the locale's form ("3:07 PM", "15:07"), never
    // seconds, in the calendar's time zone.
    static QString shortTime(const QDateTime& instant, const Calendar& calendar);
    // The locale's narrowest stand-alone name of a weekday (1 is Monday): "M" in English.
    static QString narrowWeekday(int weekday, const QLocale& locale);
};

} // namespace ostrel
