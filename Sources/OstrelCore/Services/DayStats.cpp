#include "OstrelCore/Services/DayStats.h"

#include "OstrelCore/Services/WorkStretch.h"
#include "OstrelCore/Support/HashOptional.h"
#include "OstrelCore/Support/Instants.h"

#include <algorithm>

namespace ostrel {

namespace {

using Stretch = WorkStretch<qint64>;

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
    QList<Stretch> items;
    for (const WorkSessionRecord& row : sessions) {
        if (!current || row.id != current->id)
            items.append({row.startedAt, row.end(), row.activeSeconds});
    }
    if (current)
        items.append({current->startedAt, current->lastActiveAt, current->wholeActiveSeconds(), true});

    const QList<Stretch> stretches = Stretch::join(items, minBreakSeconds);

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
