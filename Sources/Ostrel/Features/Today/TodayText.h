#pragma once

#include <QDateTime>
#include <QString>

namespace ostrel {

class Calendar;

// The small texts of the Today tab and its strips.
struct TodayText {
    // Two short times joined by " – ".
    static QString range(const QDateTime& from, const QDateTime& to, const Calendar& calendar);
    // "30m", "1h", "1.5h": whole hours, minutes up to an hour, else hours with a decimal.
    static QString windowLabel(int minutes);
    // "12a", "3a", … "12p", "1p", … for hours 0 to 23.
    static QString hourLabel(int hour);
};

} // namespace ostrel
