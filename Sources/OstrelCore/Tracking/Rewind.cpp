#include "OstrelCore/Tracking/Rewind.h"

#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"
#include "OstrelCore/Tracking/WorkStretch.h"

#include <algorithm>

namespace ostrel::Rewind {

namespace {

using Span = WorkStretch<double>;

RewindBlock awayBlock(const QDateTime& start, const QDateTime& end, bool isCurrent)
{
    return {RewindBlock::Kind::away, start, end, 0, {}, {}, isCurrent};
}

// The first work block holding the instant (both ends included); else the last one before it,
// so that a capture during a break joins the work before; else the first one.
RewindBlock* homeOf(QList<RewindBlock>& blocks, const QDateTime& time)
{
    RewindBlock* firstWork = nullptr;
    RewindBlock* lastBefore = nullptr;
    for (RewindBlock& block : blocks) {
        if (block.kind != RewindBlock::Kind::work)
            continue;
        if (block.start <= time && time <= block.end)
            return &block;
        if (!firstWork)
            firstWork = &block;
        if (block.start <= time)
            lastBefore = &block;
    }
    return lastBefore ? lastBefore : firstWork;
}

} // namespace

StoryStart storyStart(
    const std::optional<QDateTime>& boot, const QDateTime& dayStart, const std::optional<QDateTime>& firstActivity)
{
    if (boot && *boot >= dayStart)
        return {*boot, true};
    return {firstActivity.value_or(dayStart), false};
}

QList<RewindBlock> blocks(const QList<WorkSessionRecord>& sessions, const std::optional<WorkTracker::Session>& current,
    const QList<AppInterval>& intervals, const QList<ShelfItem>& shelf, const QList<ClipboardItem>& clipboard,
    const QDateTime& from, const QDateTime& now, double minBreakSeconds)
{
    QList<Span> spans;
    for (const WorkSessionRecord& row : sessions) {
        // The live session's own row is counted once, through the live session.
        if ((current && row.id == current->id) || row.end() <= from)
            continue;
        spans.append({std::max(from, row.startedAt), row.end(), double(row.activeSeconds)});
    }
    if (current)
        spans.append({std::max(from, current->startedAt), now, current->activeSeconds, true});

    QList<RewindBlock> result;
    const QList<Span> merged = Span::join(spans, minBreakSeconds);
    for (qsizetype i = 0; i < merged.size(); ++i) {
        const Span& span = merged[i];
        if (i > 0)
            result.append(awayBlock(merged[i - 1].end, span.start, false));
        result.append({RewindBlock::Kind::work, span.start, span.end, span.active,
            ActivityTimeline::breakdown(intervals, span.start, span.end), {}, span.live});
    }
    if (result.isEmpty())
        return result;
    if (!current && secondsBetween(merged.last().end, now) >= minBreakSeconds)
        result.append(awayBlock(merged.last().end, now, true));

    QList<RewindEvent> events;
    for (const ShelfItem& item : shelf) {
        if (item.createdAt >= from)
            events.append(RewindEvent::fromShelf(item));
    }
    for (const ClipboardItem& item : clipboard) {
        if (item.createdAt >= from)
            events.append(RewindEvent::fromCopy(item));
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    for (const RewindEvent& event : events)
        homeOf(result, event.time)->events.append(event);
    return result;
}

RewindSummary summary(const QList<RewindBlock>& blocks, const QDateTime& since, bool sinceBoot)
{
    RewindSummary result;
    result.since = since;
    result.sinceBoot = sinceBoot;
    QList<AppSlice> apps;
    for (const RewindBlock& block : blocks) {
        if (block.kind == RewindBlock::Kind::away) {
            if (!block.isCurrent)
                ++result.breaks;
            continue;
        }
        result.activeSeconds += block.activeSeconds;
        result.screenshots += block.screenshots();
        result.copies += block.copies();
        result.voiceNotes += std::count_if(block.events.begin(), block.events.end(),
            [](const RewindEvent& e) { return e.kind == RewindEvent::Kind::voiceNote; });
        apps.append(block.apps);
    }
    result.topApps = AppSlice::totals(apps);
    return result;
}

} // namespace ostrel::Rewind
