#include "OstrelCore/Tracking/ActivityTimeline.h"

#include "OstrelCore/Support/DayHours.h"
#include "OstrelCore/Support/Instants.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ostrel::ActivityTimeline {

QList<AppSlice> breakdown(const QList<AppInterval>& intervals, const QDateTime& from, const QDateTime& to)
{
    // Summed per application as the intervals come, in the order AppSlice::totals would sum one
    // slice per interval: a month holds tens of thousands, and listing them all first cost more
    // than the sums.
    QList<AppSlice> slices;
    QHash<QString, qsizetype> indexOf;
    for (const AppInterval& interval : intervals) {
        const double seconds = secondsBetween(std::max(interval.start, from), std::min(interval.end, to));
        if (!(seconds > 0))
            continue;
        if (const auto found = indexOf.constFind(interval.bundleId); found != indexOf.cend()) {
            slices[*found].seconds += seconds;
            continue;
        }
        indexOf.insert(interval.bundleId, slices.size());
        slices.append({interval.bundleId, interval.name, interval.bundlePath, seconds});
    }
    return AppSlice::totals(slices);
}

QList<ActivityBucket> buckets(const QList<AppInterval>& intervals, const QDateTime& start, double slot, qint64 count)
{
    if (count < 1 || !(slot > 0) || !(double(count) * slot <= longestSpanSeconds))
        return {};

    // Every bound is origin + index × slot, in seconds from the origin, so no rounding accumulates.
    const double rangeEnd = double(count) * slot;
    QList<double> totals(count, 0.0);
    for (const AppInterval& interval : intervals) {
        const double from = secondsBetween(start, interval.start);
        const double to = secondsBetween(start, interval.end);
        if (!(to > 0 && from < rangeEnd))
            continue;
        const auto first = qint64(std::clamp(std::trunc(from / slot), 0.0, double(count)));
        // Backing off a millisecond keeps an interval that ends on a slot bound out of the next slot.
        const auto last = qint64(std::min(std::trunc(std::max(0.0, to - 0.001) / slot), double(count - 1)));
        for (qint64 j = first; j <= last; ++j) {
            const double slotStart = double(j) * slot;
            totals[j] += std::max(0.0, std::min(slotStart + slot, to) - std::max(slotStart, from));
        }
    }

    QList<ActivityBucket> result;
    result.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const double slotStart = double(i) * slot;
        result.append(
            {instantAfter(start, slotStart), instantAfter(start, slotStart + slot), std::min(totals[i], slot)});
    }
    return result;
}

QList<ActivityBucket> spans(const QList<AppInterval>& intervals, const QList<QDateTime>& bounds)
{
    if (bounds.size() < 2)
        return {};
    const qsizetype count = bounds.size() - 1;
    // Bounds in seconds from the first one; an interval visits only the slots it touches.
    QList<double> at;
    at.reserve(bounds.size());
    for (const QDateTime& bound : bounds)
        at.append(secondsBetween(bounds.first(), bound));
    const auto slotOf = [&](double t) {
        const auto index = qsizetype(std::upper_bound(at.begin(), at.end(), t) - at.begin()) - 1;
        return std::clamp<qsizetype>(index, 0, count - 1);
    };
    QList<double> totals(count, 0.0);
    for (const AppInterval& interval : intervals) {
        const double from = secondsBetween(bounds.first(), interval.start);
        const double to = secondsBetween(bounds.first(), interval.end);
        if (!(to > 0 && from < at.last()))
            continue;
        // Backing off a millisecond keeps an interval that ends on a slot bound out of the next slot.
        const qsizetype last = slotOf(std::max(0.0, to - 0.001));
        for (qsizetype j = slotOf(std::max(0.0, from)); j <= last; ++j)
            totals[j] += std::max(0.0, std::min(at[j + 1], to) - std::max(at[j], from));
    }
    QList<ActivityBucket> result;
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        result.append({bounds[i], bounds[i + 1], std::min(totals[i], at[i + 1] - at[i])});
    return result;
}

QList<ActivityBucket> dayHours(const QList<AppInterval>& intervals, const LocalDay& day, const Calendar& calendar)
{
    return spans(intervals, DayHours::starts(day, calendar));
}

QList<double> hourly(
    const QList<AppInterval>& intervals, const QString& bundleId, const LocalDay& day, const Calendar& calendar)
{
    QList<AppInterval> own;
    std::copy_if(intervals.begin(), intervals.end(), std::back_inserter(own),
        [&](const AppInterval& interval) { return interval.bundleId == bundleId; });
    QList<double> fractions;
    for (const ActivityBucket& bucket : dayHours(own, day, calendar))
        fractions.append(bucket.fraction());
    return fractions;
}

} // namespace ostrel::ActivityTimeline
