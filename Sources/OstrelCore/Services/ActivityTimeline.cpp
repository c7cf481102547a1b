#include "OstrelCore/Services/ActivityTimeline.h"

#include "OstrelCore/Support/Instants.h"

#include <algorithm>
#include <cmath>

namespace ostrel::ActivityTimeline {

QList<AppSlice> breakdown(const QList<AppInterval>& intervals, const QDateTime& from, const QDateTime& to)
{
    QList<AppSlice> slices;
    for (const AppInterval& interval : intervals) {
        const double seconds = secondsBetween(std::max(interval.start, from), std::min(interval.end, to));
        if (seconds > 0)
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
        result.append({instantAfter(start, slotStart), instantAfter(start, slotStart + slot), std::min(totals[i], slot)});
    }
    return result;
}

QList<double> hourly(const QList<AppInterval>& intervals, const QString& bundleId, const QDateTime& dayStart)
{
    QList<AppInterval> own;
    std::copy_if(intervals.begin(), intervals.end(), std::back_inserter(own),
        [&](const AppInterval& interval) { return interval.bundleId == bundleId; });
    QList<double> fractions;
    for (const ActivityBucket& bucket : buckets(own, dayStart, 3600, 24))
        fractions.append(bucket.fraction());
    return fractions;
}

} // namespace ostrel::ActivityTimeline
