// What the day views show: today's and the week's timelines, the rewind story, a past day, and
// splits of the shown day.
#include "Ostrel/App/AppModel.h"

#include "OstrelCore/Reports/RecapScheduler.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/DateText.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"
#include "OstrelCore/Tracking/Rewind.h"
#include "Platform/PlatformServices.h"

#include <algorithm>

namespace ostrel {

namespace {

// The week view covers today and the six days before it.
constexpr qint64 weekDays = 7;

} // namespace

void AppModel::showDay(const std::optional<LocalDay>& day)
{
    if (!day || *day >= today.untracked()) {
        viewedDay = std::nullopt;
        return;
    }
    const LocalDay shown = std::max(*day, oldestDay());
    const Calendar calendar = m_clock.calendar();
    viewedDay = shown;
    viewedStats = DayStats::compute(sessions(shown), std::nullopt, awaySeconds());
    viewedTimeline = intervals(shown.startDate(calendar), shown.endDate(calendar));
}

void AppModel::refreshTimeline()
{
    const Calendar calendar = m_clock.calendar();
    const LocalDay& day = today.untracked();
    timeline = intervals(day.startDate(calendar), day.endDate(calendar));
    if (todayMode.untracked() == TodayMode::week)
        weekTimeline = intervals(day.adding(1 - weekDays, calendar).startDate(calendar), day.endDate(calendar));
    refreshRewind(&timeline.untracked());
}

void AppModel::refreshRewind(const QList<AppInterval>* todaysIntervals)
{
    const QDateTime now = m_clock.now();
    const QList<WorkSessionRecord> stored = sessions(today.untracked());
    const auto& current = tracker.untracked().current();
    std::optional<QDateTime> firstActivity;
    if (!stored.isEmpty())
        firstActivity = stored.first().startedAt;
    else if (current)
        firstActivity = current->startedAt;

    const Rewind::StoryStart since = Rewind::storyStart(
        m_platform.bootTime().bootInstant(), today.untracked().startDate(m_clock.calendar()), firstActivity);
    // A story that starts today and ends by now lies within today's intervals: the same rows as a
    // read of its own, in the same order. One that starts yesterday (work past midnight) reads them.
    const Calendar calendar = m_clock.calendar();
    const bool withinToday = todaysIntervals && since.date >= today.untracked().startDate(calendar)
        && now <= today.untracked().endDate(calendar);
    QList<AppInterval> story;
    if (withinToday) {
        for (const AppInterval& interval : *todaysIntervals)
            if (interval.end > since.date && interval.start < now)
                story.append(interval);
    } else {
        story = intervals(since.date, now);
    }
    rewindBlocks = Rewind::blocks(
        stored, current, story, shelfItems.untracked(), clipboardItems.untracked(), since.date, now, awaySeconds());
    rewindSummary = Rewind::summary(rewindBlocks.untracked(), since.date, since.isBoot);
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

void AppModel::copyRecapText()
{
    refreshRewind();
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
}

QList<double> AppModel::dayHours() const
{
    const LocalDay& day = today.get();
    const QList<ActivityBucket> buckets = ActivityTimeline::dayHours(
        intervals(day.startDate(m_clock.calendar()), m_clock.now()), day, m_clock.calendar());
    QList<double> hours;
    hours.reserve(buckets.size());
    for (const ActivityBucket& bucket : buckets)
        hours.append(bucket.fraction());
    return hours;
}

} // namespace ostrel
