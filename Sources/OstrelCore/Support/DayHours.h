#pragma once

#include <QDateTime>
#include <QList>

namespace ostrel {

class Calendar;
class LocalDay;

// A day's 24 clock hours as the calendar's wall clock shows them.
namespace DayHours {

// 25 bounds: hour h starts at the first instant the clock shows h o'clock or later, and the last
// bound is the day's end. An hour the clock skips is empty; one it repeats runs twice as long.
QList<QDateTime> starts(const LocalDay& day, const Calendar& calendar);

} // namespace DayHours

} // namespace ostrel
