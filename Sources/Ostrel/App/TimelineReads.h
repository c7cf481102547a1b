#pragma once

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/AppInterval.h"
#include "OstrelCore/Tracking/Rewind.h"
#include "OstrelCore/Tracking/WorkSessionRecord.h"

#include <QDateTime>
#include <QList>

#include <optional>

namespace ostrel {

class ActivityStore;
class AppModel;

// What the day views read from the store for the model's day at one moment: the day's intervals,
// the week's while the week view shows, the day's stored sessions and the rewind story's
// intervals. Reading touches only the store, so it may run on any thread; the model shows what
// was read on its own (AppModel::showDayReads). Defined with the model's day views.
struct TimelineReads {
    LocalDay day;
    Calendar calendar;
    QDateTime now;
    bool week = false;
    std::optional<QDateTime> boot;
    // When the open session began, if one was open.
    std::optional<QDateTime> sessionStart;
    // Reads asked for later have larger numbers (the model's count).
    quint64 order = 0;

    std::optional<QList<AppInterval>> today;
    std::optional<QList<AppInterval>> weekIntervals;
    QList<WorkSessionRecord> stored;
    Rewind::StoryStart since;
    QList<AppInterval> story;

    // The model's day and moment, nothing read yet.
    static TimelineReads of(const AppModel& model);
    // Everything: the timelines and the story.
    void read(const ActivityStore& store);
    // The story only: from today's intervals when they were read and hold it.
    void readStory(const ActivityStore& store);
    // Whether these reads are for the model's day and view as they are now.
    bool current(const AppModel& model) const;
};

} // namespace ostrel
