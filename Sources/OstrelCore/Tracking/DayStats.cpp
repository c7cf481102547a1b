#include "OstrelCore/Tracking/DayStats.h"

#include "OstrelCore/Support/HashOptional.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Tracking/WorkStretch.h"

#include <algorithm>

namespace ostrel {

namespace {

using Stretch = WorkStretch<qint64>;

// The day's stored rows with the live session in place of its own row.
QList<Stretch> items(const QList<WorkSessionRecord>& sessions, const std::optional<WorkTracker::Session>& current)
{
    QList<Stretch> items;
    for (const WorkSessionRecord& row : sessions) {
        if (!current || row.id != current->id)
            items.append({row.startedAt, row.end(), row.activeSeconds});
    }
    if (current)
        items.append({current->startedAt, current->lastActiveAt, current->wholeActiveSeconds(), true});
    return items;
}

} // namespace

std::optional<double> DayStats::lastBreakSeconds() const
{
    if (!lastBreak)
        return std::nullopt;
    return secondsBetween(lastBreak->start, lastBreak->end);
}

DayStats DayStats::compute(const QList<WorkSessionRecord>& sessions, const std::optional<WorkTracker::Session>& current,
    double minBreakSeconds)
{
    const QList<Stretch> stretches = Stretch::join(items(sessions, current), minBreakSeconds);

    DayStats stats;
    for (qsizetype i = 0; i < stretches.size(); ++i) {
        const Stretch& stretch = stretches[i];
        if (i > 0 && stretch.start > stretches[i - 1].end)
            stats.lastBreak = Span {stretches[i - 1].end, stretch.start};
        stats.totalActiveSeconds += stretch.active;
        stats.longestStretchSeconds = std::max(stats.longestStretchSeconds, stretch.active);
        stats.segments.append({stretch.start, stretch.end});
    }
    if (!stretches.isEmpty()) {
        stats.firstStart = stretches.first().start;
        stats.breaks = stretches.size() - 1;
    }
    return stats;
}

QList<double> DayStats::activeSeconds(const QList<WorkSessionRecord>& sessions,
    const std::optional<WorkTracker::Session>& current, const QList<QDateTime>& bounds)
{
    QList<double> seconds(std::max<qsizetype>(bounds.size() - 1, 0), 0.0);
    for (const Stretch& item : items(sessions, current)) {
        const double span = secondsBetween(item.start, item.end);
        for (qsizetype i = 0; i < seconds.size(); ++i) {
            if (span <= 0) {
                if (item.start >= bounds[i] && item.start < bounds[i + 1])
                    seconds[i] += double(item.active);
                continue;
            }
            const double inside = secondsBetween(std::max(item.start, bounds[i]), std::min(item.end, bounds[i + 1]));
            if (inside > 0)
                seconds[i] += double(item.active) * inside / span;
        }
    }
    return seconds;
}

bool operator==(const DayStats& a, const DayStats& b)
{
    return a.firstStart == b.firstStart && a.totalActiveSeconds == b.totalActiveSeconds && a.breaks == b.breaks
        && a.longestStretchSeconds == b.longestStretchSeconds && a.lastBreak == b.lastBreak
        && a.segments.size() == b.segments.size();
}

size_t qHash(const DayStats& s, size_t seed)
{
    return qHashMulti(seed, hashOptional(s.firstStart), s.totalActiveSeconds, s.breaks);
}

} // namespace ostrel
