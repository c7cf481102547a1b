#pragma once

#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Capture/ShelfItem.h"
#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Tracking/RewindBlock.h"
#include "OstrelCore/Tracking/RewindSummary.h"
#include "OstrelCore/Tracking/WorkSessionRecord.h"
#include "OstrelCore/Tracking/WorkTracker.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace ostrel {

// The story of the day since the machine started or since the first activity: alternating work
// and away blocks with the applications and captures of each. Pure functions of their arguments;
// the boot instant comes from the platform layer.
namespace Rewind {

struct StoryStart {
    QDateTime date;
    bool isBoot = false;
    bool operator==(const StoryStart&) const = default;
};

// The boot when it falls on this day, else the first activity, else the day's start.
StoryStart storyStart(
    const std::optional<QDateTime>& boot, const QDateTime& dayStart, const std::optional<QDateTime>& firstActivity);

// The blocks from `from` to `now` in time order; empty without any session. Sessions closer
// together than `minBreakSeconds` share one work block.
QList<RewindBlock> blocks(const QList<WorkSessionRecord>& sessions, const std::optional<WorkTracker::Session>& current,
    const QList<AppInterval>& intervals, const QList<ShelfItem>& shelf, const QList<ClipboardItem>& clipboard,
    const QDateTime& from, const QDateTime& now, double minBreakSeconds);

RewindSummary summary(const QList<RewindBlock>& blocks, const QDateTime& since, bool sinceBoot);

} // namespace Rewind

} // namespace ostrel
