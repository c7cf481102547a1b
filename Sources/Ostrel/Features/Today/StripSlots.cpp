#include "Ostrel/Features/Today/StripSlots.h"

#include "OstrelCore/Tracking/ActivityTimeline.h"

namespace ostrel {

QList<ActivityBucket> StripSlots::day(const QList<AppInterval>& intervals, const QDateTime& dayStart)
{
    return ActivityTimeline::buckets(intervals, dayStart, daySlot, dayColumns * dayRows);
}

qint64 StripSlots::nowIndex(const QDateTime& dayStart, const std::optional<QDateTime>& now)
{
    if (!now)
        return dayColumns * dayRows - 1;
    // Truncated toward zero: the slot under way counts, a moment before the day's start does not.
    return dayStart.msecsTo(*now) / qint64(daySlot * 1000);
}

std::optional<double> StripSlots::dayValue(const QList<ActivityBucket>& buckets, qint64 nowIndex, int column, int row)
{
    const int index = dayIndex(column, row);
    if (row < 0 || row >= dayRows || index < 0 || index >= buckets.size() || index > nowIndex)
        return std::nullopt;
    return buckets.at(index).fraction();
}

QList<StripSlots::WeekRow> StripSlots::week(
    const QList<AppInterval>& intervals, const LocalDay& today, const Calendar& calendar)
{
    QList<WeekRow> rows;
    rows.reserve(weekDays);
    for (int back = weekDays - 1; back >= 0; --back) {
        const LocalDay day = today.adding(-back, calendar);
        // Clock hours, so a row of a daylight-saving day neither spills into the next day nor loses its last hour.
        rows.append(WeekRow {day, ActivityTimeline::dayHours(intervals, day, calendar)});
    }
    return rows;
}

std::optional<double> StripSlots::weekValue(const QList<WeekRow>& rows, const QDateTime& now, int column, int row)
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).hours.size())
        return std::nullopt;
    const ActivityBucket& hour = rows.at(row).hours.at(column);
    if (hour.start > now)
        return std::nullopt;
    return hour.fraction();
}

} // namespace ostrel
