#include "Ostrel/DesignSystem/Components/MinuteOfDayPicker.h"

#include "OstrelCore/Support/Calendar.h"
#include "ViewKit/DatePicker.h"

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

viewkit::View MinuteOfDayPicker::body() const
{
    // The field edits a time of day; the bound minute is shown on today's date in the user's
    // calendar, and a picked time keeps only its hour and minute.
    const viewkit::Binding<QTime> time(
        [minute = minute] {
            const Calendar calendar = Calendar::system();
            return selection(minute.get(), QDateTime::currentDateTimeUtc(), calendar)
                .toTimeZone(calendar.timeZone())
                .time();
        },
        [minute = minute](QTime picked) { minute.set(picked.hour() * 60 + picked.minute()); });
    return viewkit::HourMinutePicker(time).frame(90, std::nullopt);
}

} // namespace ostrel
