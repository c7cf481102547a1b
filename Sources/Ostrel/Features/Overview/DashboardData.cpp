#include "Ostrel/Features/Overview/DashboardData.h"

#include "Ostrel/App/AppModel.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Tracking/ActivityTimeline.h"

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

// The split with the worked seconds that it misses as the `other` slice. Interval ends and session
// seconds are kept a tick apart, so under a minute of difference is bookkeeping, not time spent.
QList<AppSlice> withOther(QList<AppSlice> split, double worked)
{
    double named = 0;
    for (const AppSlice& slice : split)
        named += slice.seconds;
    const double missing = worked - named;
    if (missing < 60)
        return split;
    const auto place = std::find_if(
        split.begin(), split.end(), [missing](const AppSlice& slice) { return slice.seconds < missing; });
    split.insert(place, DashboardData::other(missing));
    return split;
}

} // namespace

DashboardData DashboardData::load(AppModel& model)
{
    const Moment now = moment(model);
    model.waitForWrites();
    return assemble(model, now, read(model.activity(), now));
}

DashboardData::Moment DashboardData::moment(const AppModel& model)
{
    return {model.today.untracked(), model.clock().calendar(), model.clock().now()};
}

DashboardData::StoreReads DashboardData::read(const ActivityStore& store, const Moment& moment)
{
    StoreReads reads;
    // Today's total comes from the day statistics, which count the open session too.
    for (int back = 1; back < totalDays; ++back) {
        const LocalDay day = moment.today.adding(-back, moment.calendar);
        qint64 seconds = 0;
        for (const WorkSessionRecord& session : orEmpty([&] { return store.sessions(day); }))
            seconds += session.activeSeconds;
        reads.pastTotals.insert(day.key(), double(seconds));
    }
    const QDateTime todayStart = moment.today.startDate(moment.calendar);
    const QDateTime weekStart = moment.today.adding(1 - weekDayCount, moment.calendar).startDate(moment.calendar);
    reads.today = orEmpty([&] { return store.intervals(todayStart, moment.now); });
    reads.week = orEmpty([&] { return store.intervals(weekStart, moment.now); });
    return reads;
}

DashboardData DashboardData::assemble(const AppModel& model, const Moment& moment, const StoreReads& reads)
{
    DashboardData data;
    data.today = moment.today;
    const QDateTime todayStart = data.today.startDate(moment.calendar);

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
        if (item.kind != ShelfKind::screenshot && item.kind != ShelfKind::recording)
            continue;
        data.screenshots.append(item);
        if (item.createdAt >= todayStart)
            ++data.screenshotsToday;
    }
    for (const ClipboardItem& item : model.clipboardItems.untracked()) {
        if (item.createdAt >= todayStart)
            data.copies.append(item);
    }

    data.dayTotals = reads.pastTotals;
    data.dayTotals.insert(data.today.key(), data.workedToday);
    const LocalDay weekStartDay = data.today.adding(1 - weekDayCount, moment.calendar);
    double weekWorked = 0;
    for (int i = 0; i < weekDayCount; ++i) {
        data.weekDays.append(weekStartDay.adding(i, moment.calendar));
        data.weekTotals.append(data.dayTotals.value(data.weekDays.last().key(), 0));
        weekWorked += data.weekTotals.last();
    }
    data.splitToday = withOther(ActivityTimeline::breakdown(reads.today, todayStart, moment.now), data.workedToday);
    data.splitWeek = withOther(
        ActivityTimeline::breakdown(reads.week, weekStartDay.startDate(moment.calendar), moment.now), weekWorked);
    return data;
}

AppSlice DashboardData::other(double seconds)
{
    return {QString(), QStringLiteral("Other"), std::nullopt, seconds};
}

const ClipboardItem* DashboardData::lastCopy() const
{
    const auto newest = std::max_element(copies.begin(), copies.end(),
        [](const ClipboardItem& a, const ClipboardItem& b) { return a.createdAt < b.createdAt; });
    return newest == copies.end() ? nullptr : &*newest;
}

} // namespace ostrel
