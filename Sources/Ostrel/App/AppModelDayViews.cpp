// What the day views show: today's and the week's timelines, the rewind story, a past day, and
// splits of the shown day.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/App/TimelineReads.h"

#include "OstrelCore/Reports/RecapScheduler.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"
#include "OstrelCore/Tracking/Rewind.h"
#include "Platform/PlatformServices.h"
#include "Platform/WhenReady.h"

#include <QtConcurrent>

#include <algorithm>

namespace ostrel {

namespace {

// The week view covers today and the six days before it.
constexpr qint64 weekDays = 7;

QList<AppInterval> readIntervals(const ActivityStore& store, const QDateTime& from, const QDateTime& to)
{
    return readLoggingFailure("Reading intervals", QList<AppInterval>(), [&] { return store.intervals(from, to); });
}

QList<WorkSessionRecord> readSessions(const ActivityStore& store, const LocalDay& day)
{
    return readLoggingFailure("Reading sessions", QList<WorkSessionRecord>(), [&] { return store.sessions(day); });
}

} // namespace

QList<WorkSessionRecord> AppModel::sessions(const LocalDay& day) const
{
    return readSessions(m_activity, day);
}

QList<AppInterval> AppModel::intervals(const QDateTime& from, const QDateTime& to) const
{
    return readIntervals(m_activity, from, to);
}

void AppModel::showDay(const std::optional<LocalDay>& day)
{
    // Any later choice, of today or of another day, outdates a past day still being read.
    const quint64 choice = ++m_dayChoices;
    m_dayBeingRead.reset();
    if (!day || *day >= today.untracked()) {
        viewedDay = std::nullopt;
        return;
    }
    const LocalDay shown = std::max(*day, oldestDay());
    m_dayBeingRead = shown;
    ++m_dayReadsAsked;
    struct PastDay {
        QList<WorkSessionRecord> sessions;
        QList<AppInterval> intervals;
    };
    const ActivityStore* store = &m_activity;
    const Calendar calendar = m_clock.calendar();
    QFuture<PastDay> read = QtConcurrent::run(m_dashboardPool.get(), [store, shown, calendar] {
        return PastDay {
            readSessions(*store, shown), readIntervals(*store, shown.startDate(calendar), shown.endDate(calendar))};
    });
    // The day, its figures and its timeline change together, so no view shows one day's title over
    // another's figures.
    platform::whenReady(read, &m_dashboardTask, [this, choice, shown](const PastDay& past) {
        ++m_dayReadsIn;
        if (choice != m_dayChoices)
            return;
        m_dayBeingRead.reset();
        viewedDay = shown;
        viewedStats = DayStats::compute(past.sessions, std::nullopt, awaySeconds());
        viewedTimeline = past.intervals;
    });
}

LocalDay AppModel::dayAskedFor() const
{
    return m_dayBeingRead.value_or(pastDay().value_or(today.untracked()));
}

TimelineReads TimelineReads::of(const AppModel& model)
{
    const auto& current = model.tracker.untracked().current();
    return {.day = model.today.untracked(),
        .calendar = model.clock().calendar(),
        .now = model.clock().now(),
        .week = model.todayMode.untracked() == TodayMode::week,
        .boot = model.platform().bootTime().bootInstant(),
        .sessionStart = current ? std::optional(current->startedAt) : std::nullopt,
        .order = 0,
        .today = {},
        .weekIntervals = {},
        .stored = {},
        .since = {},
        .story = {}};
}

void TimelineReads::read(const ActivityStore& store)
{
    const QDateTime dayEnd = day.endDate(calendar);
    today = readIntervals(store, day.startDate(calendar), dayEnd);
    if (week)
        weekIntervals = readIntervals(store, day.adding(1 - weekDays, calendar).startDate(calendar), dayEnd);
    readStory(store);
}

void TimelineReads::readStory(const ActivityStore& store)
{
    stored = readSessions(store, day);
    const QDateTime dayStart = day.startDate(calendar);
    since = Rewind::storyStart(boot, dayStart, stored.isEmpty() ? sessionStart : stored.first().startedAt);
    // A story that starts today and ends by now lies within today's intervals: the same rows as a
    // read of its own, in the same order. One that starts yesterday (work past midnight) reads them.
    if (today && since.date >= dayStart && now <= day.endDate(calendar)) {
        story.clear();
        for (const AppInterval& interval : *today)
            if (interval.end > since.date && interval.start < now)
                story.append(interval);
    } else {
        story = readIntervals(store, since.date, now);
    }
}

bool TimelineReads::current(const AppModel& model) const
{
    return model.today.untracked() == day && (model.todayMode.untracked() == TodayMode::week) == week;
}

void AppModel::showDayReads(const TimelineReads& reads)
{
    if (!reads.current(*this))
        return;
    if (reads.today && reads.order > m_timelineShownFrom) {
        m_timelineShownFrom = reads.order;
        timeline = *reads.today;
        if (reads.weekIntervals)
            weekTimeline = *reads.weekIntervals;
    }
    if (reads.order <= m_storyShownFrom)
        return;
    m_storyShownFrom = reads.order;
    rewindBlocks = Rewind::blocks(reads.stored, tracker.untracked().current(), reads.story, shelfItems.untracked(),
        clipboardItems.untracked(), reads.since.date, reads.now, awaySeconds());
    rewindSummary = Rewind::summary(rewindBlocks.untracked(), reads.since.date, reads.since.isBoot);
}

TimelineReads AppModel::askDayReads()
{
    TimelineReads reads = TimelineReads::of(*this);
    reads.order = ++m_dayReadsAsked;
    return reads;
}

std::optional<LocalDay> AppModel::pastDay() const
{
    const std::optional<LocalDay>& shown = viewedDay.get();
    return shown && *shown < today.get() ? shown : std::nullopt;
}

LocalDay AppModel::oldestDay() const
{
    return today.get().adding(-std::max<qint64>(settings.get().keptHistoryDays() - 1, 1), m_clock.calendar());
}

QString AppModel::dayTitle(const LocalDay& day) const
{
    const Calendar calendar = m_clock.calendar();
    if (day == today.get())
        return QStringLiteral("Today");
    if (day == today.get().adding(-1, calendar))
        return QStringLiteral("Yesterday");
    return DateText::format(day.startDate(calendar), DateText::Fields::abbreviatedWeekdayDayMonth, calendar);
}

QList<AppSlice> AppModel::breakdown(const QDateTime& from, const QDateTime& to) const
{
    const Calendar calendar = m_clock.calendar();
    const QDateTime todayStart = today.get().startDate(calendar);
    const QList<AppInterval>* source = &timeline.get();
    if (const auto past = pastDay(); past && from >= past->startDate(calendar) && to <= past->endDate(calendar))
        source = &viewedTimeline.get();
    else if (from < todayStart) {
        // The week timeline holds the last seven days only while the week view shows; any other
        // range before today comes from the store.
        const QDateTime weekStart = today.get().adding(1 - weekDays, calendar).startDate(calendar);
        if (todayMode.get() != TodayMode::week || from < weekStart)
            return ActivityTimeline::breakdown(intervals(from, to), from, std::min(to, m_clock.now()));
        source = &weekTimeline.get();
    }
    return ActivityTimeline::breakdown(*source, from, std::min(to, m_clock.now()));
}

QFuture<void> AppModel::copyRecapText()
{
    return loadDayReads(false, [this] {
        const std::optional<RewindSummary>& summary = rewindSummary.untracked();
        // A day without work has no story to recap yet.
        if (!summary || rewindBlocks.untracked().isEmpty()) {
            peek = Peek {Peek::Message {QStringLiteral("There's no recap to copy yet."), Peek::Message::warningSymbol}};
            return;
        }
        platform::Pasteboard& pasteboard = m_platform.pasteboard();
        pasteboard.clear();
        const QString text = RecapScheduler::text(
            *summary, double(dayStats.untracked().longestStretchSeconds), m_clock.now(), m_clock.calendar());
        pasteboard.write(platform::PasteboardItem {.text = text});
    });
}

QList<double> AppModel::dayHours() const
{
    const LocalDay& day = today.get();
    // The timeline holds today's intervals, none of which reaches past now.
    const QList<ActivityBucket> buckets = ActivityTimeline::dayHours(timeline.get(), day, m_clock.calendar());
    QList<double> hours;
    hours.reserve(buckets.size());
    for (const ActivityBucket& bucket : buckets)
        hours.append(bucket.fraction());
    return hours;
}

} // namespace ostrel
