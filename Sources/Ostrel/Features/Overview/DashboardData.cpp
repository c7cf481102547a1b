#include "Ostrel/Features/Overview/DashboardData.h"

#include "Ostrel/App/AppModel.h"
#include "OstrelCore/Services/ActivityTimeline.h"
#include "OstrelCore/Support/Clock.h"

#include <algorithm>

namespace ostrel {

namespace {

// A failed read counts as nothing: the overview shows what it can and tries again next refresh.
template <class Read>
auto orEmpty(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

DashboardData DashboardData::load(AppModel& model)
{
    DashboardData data;
    const Calendar calendar = model.clock().calendar();
    const QDateTime now = model.clock().now();
    data.today = model.today.untracked();
    const QDateTime todayStart = data.today.startDate(calendar);

    const DayStats& stats = model.dayStats.untracked();
    data.workedToday = double(stats.totalActiveSeconds);
    data.breaks = stats.breaks;
    data.lastBreak = stats.lastBreakSeconds();
    data.longest = double(stats.longestStretchSeconds);
    data.firstStart = stats.firstStart;
    if (const auto& current = model.tracker.untracked().current())
        data.sinceBreak = current->activeSeconds;
    data.awayFor = model.idleSeconds.untracked();
    data.notifications = model.notificationsToday.untracked();

    for (const ShelfItem& item : model.shelfItems.untracked()) {
        const bool capture = item.kind == ShelfKind::screenshot || item.kind == ShelfKind::recording;
        if (capture && item.createdAt >= todayStart)
            data.screenshots.append(item);
    }
    for (const ClipboardItem& item : model.clipboardItems.untracked()) {
        if (item.createdAt >= todayStart)
            data.copies.append(item);
    }

    // Today's total comes from the day statistics, which count the open session too.
    const ActivityStore& store = model.activity();
    for (int back = 0; back < totalDays; ++back) {
        const LocalDay day = data.today.adding(-back, calendar);
        if (back == 0) {
            data.dayTotals.insert(day.key(), data.workedToday);
            continue;
        }
        qint64 seconds = 0;
        for (const WorkSessionRecord& session : orEmpty([&] { return store.sessions(day); }))
            seconds += session.activeSeconds;
        data.dayTotals.insert(day.key(), double(seconds));
    }

    const LocalDay weekStartDay = data.today.adding(1 - weekDayCount, calendar);
    const QDateTime weekStart = weekStartDay.startDate(calendar);
    data.splitToday = ActivityTimeline::breakdown(orEmpty([&] { return store.intervals(todayStart, now); }), todayStart, now);
    data.splitWeek = ActivityTimeline::breakdown(orEmpty([&] { return store.intervals(weekStart, now); }), weekStart, now);
    for (int i = 0; i < weekDayCount; ++i) {
        data.weekDays.append(weekStartDay.adding(i, calendar));
        data.weekTotals.append(data.dayTotals.value(data.weekDays.last().key(), 0));
    }
    return data;
}

const ClipboardItem* DashboardData::lastCopy() const
{
    const auto newest = std::max_element(copies.begin(), copies.end(),
        [](const ClipboardItem& a, const ClipboardItem& b) { return a.createdAt < b.createdAt; });
    return newest == copies.end() ? nullptr : &*newest;
}

} // namespace ostrel
