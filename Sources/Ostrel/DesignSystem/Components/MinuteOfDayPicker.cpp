#include "Ostrel/DesignSystem/Components/MinuteOfDayPicker.h"

#include "OstrelCore/Support/Calendar.h"

namespace ostrel {

QDateTime MinuteOfDayPicker::selection(int minute, const QDateTime& now, const Calendar& calendar)
{
    constexpr int minutesPerDay = 24 * 60;
    if (minute < 0 || minute >= minutesPerDay)
        return now;
    const DateComponents today = calendar.components(now);
    const QDate day(int(today.year.value_or(0)), int(today.month.value_or(0)), int(today.day.value_or(0)));
    // A wall-clock time inside a daylight-saving gap does not exist: the first minute after the
    // gap that the day does have is the one shown.
    for (int m = minute; m < minutesPerDay; ++m) {
        const QDateTime candidate(day, QTime(m / 60, m % 60), calendar.timeZone());
        if (candidate.isValid() && calendar.minuteOfDay(candidate) == m)
            return candidate;
    }
    return now;
}

int MinuteOfDayPicker::minuteOf(const QDateTime& picked, const Calendar& calendar)
{
    return int(calendar.minuteOfDay(picked));
}

} // namespace ostrel
