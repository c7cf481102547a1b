// The overview's snapshot against a seeded database: today, the open session, seven and 35 days.
#include "DashboardFixture.h"

#include "Ostrel/Features/Overview/DashboardData.h"
#include "OstrelCore/Capture/ClipboardContent.h"

#include <QFile>

#include <unistd.h>

using namespace ostrel;
using namespace modeltest;
using namespace mainwindowtest;

namespace {

TEST_F(DashboardTest, FiguresOfTodayTheWeekAndThirtyFiveDays)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    const DashboardData d = DashboardData::load(*model);

    EXPECT_EQ(d.today, day(0));
    const DayStats& stats = model->dayStats.untracked();
    EXPECT_GT(stats.totalActiveSeconds, 0);
    EXPECT_EQ(d.workedToday, double(stats.totalActiveSeconds));
    EXPECT_EQ(d.firstStart, stats.firstStart);
    ASSERT_TRUE(d.sinceBreak);
    EXPECT_EQ(*d.sinceBreak, model->tracker.untracked().current()->activeSeconds);
    EXPECT_EQ(d.breaks, 0);
    EXPECT_FALSE(d.lastBreak);

    // 35 days: today from the statistics (the open session counted), the rest summed from the store;
    // the days the start pruned (older than the history's 30) are there with nothing.
    ASSERT_EQ(d.dayTotals.size(), DashboardData::totalDays);
    EXPECT_EQ(d.dayTotals.value(day(0).key()), d.workedToday);
    const int kept = int(model->settings.untracked().historyDays);
    for (int back = 1; back < DashboardData::totalDays; ++back)
        EXPECT_EQ(d.dayTotals.value(day(-back).key(), -1), back > kept ? 0 : back * 60 + (back == 3 ? 600 : 0)) << back;
    EXPECT_FALSE(d.dayTotals.contains(day(-DashboardData::totalDays).key()));

    // Seven days, six days ago first and today last, with their totals.
    ASSERT_EQ(d.weekDays.size(), 7);
    ASSERT_EQ(d.weekTotals.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(d.weekDays[i], day(i - 6));
        EXPECT_EQ(d.weekTotals[i], d.dayTotals.value(d.weekDays[i].key()));
    }
    EXPECT_EQ(d.weekTotals.last(), d.workedToday);

    // Today's split holds today's editor only; the week's reaches six days back, not seven.
    ASSERT_EQ(d.splitToday.size(), 1);
    EXPECT_EQ(d.splitToday[0].bundleId, editor.bundleIdentifier);
    EXPECT_EQ(d.splitToday[0].seconds, 30 * 60);
    QStringList week;
    for (const AppSlice& slice : d.splitWeek)
        week << slice.bundleId + QLatin1Char('=') + QString::number(slice.seconds);
    EXPECT_EQ(week,
        (QStringList {QStringLiteral("browser=7200"), QStringLiteral("editor=2400"),
            *editor.bundleIdentifier + QStringLiteral("=1800")}));
}

TEST_F(DashboardTest, AwayThereIsNoSessionButEveryFieldIsFilled)
{
    model->start();
    work(10 * 60);
    leave(15 * 60);
    ASSERT_FALSE(model->tracker.untracked().current());
    const DashboardData d = DashboardData::load(*model);
    EXPECT_FALSE(d.sinceBreak);
    EXPECT_EQ(d.awayFor, model->idleSeconds.untracked());
    EXPECT_GT(d.awayFor, 0);
    EXPECT_GT(d.workedToday, 0);
    EXPECT_EQ(d.dayTotals.size(), DashboardData::totalDays);
    EXPECT_EQ(d.weekTotals.size(), 7);
}

TEST_F(DashboardTest, CapturedTodayIsTodaysByTheModelClock)
{
    const auto file = [this](const QString& name) {
        const QString path = home.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return path;
    };
    ShelfStore& shelf = model->shelf();
    const auto shot = shelf.addCopy(
        file(QStringLiteral("Screenshot 2024-03-05 at 08.00.00.png")), ShelfKind::screenshot, at(8, 0), 40);
    const auto movie
        = shelf.addCopy(file(QStringLiteral("Recording 2024-03-05.mp4")), ShelfKind::recording, at(8, 30), 40);
    const auto yesterday
        = shelf.addCopy(file(QStringLiteral("Screenshot 2024-03-04.png")), ShelfKind::screenshot, at(23, 0, 0, -1), 40);
    shelf.addCopy(file(QStringLiteral("notes.txt")), ShelfKind::file, at(8, 40), 40);
    shelf.addCopy(file(QStringLiteral("memo.m4a")), ShelfKind::voice, at(8, 50), 40);

    ClipboardStore& clipboard = model->clipboard();
    clipboard.add(ClipboardContent::text(QStringLiteral("a moment before")), std::nullopt, at(23, 59, 59, -1), 200);
    clipboard.add(ClipboardContent::text(QStringLiteral("at midnight")), std::nullopt, at(0, 0), 200);
    const auto pinned = clipboard.add(ClipboardContent::text(QStringLiteral("pinned")), std::nullopt, at(1, 0), 200);
    clipboard.setPinned(pinned->id, true);
    clipboard.add(ClipboardContent::text(QStringLiteral("two\nlines")), std::nullopt, at(8, 0), 200);
    model->reloadAll();

    const DashboardData d = DashboardData::load(*model);
    QStringList shots;
    for (const ShelfItem& item : d.screenshots)
        shots << item.id;
    EXPECT_EQ(shots, (QStringList {movie->id, shot->id, yesterday->id}))
        << "every screenshot and recording on the shelf, in the shelf's order";
    EXPECT_EQ(d.screenshotsToday, 2) << "but only today's count";
    QStringList copies;
    for (const ClipboardItem& item : d.copies)
        copies << *item.text;
    EXPECT_EQ(
        copies, (QStringList {QStringLiteral("pinned"), QStringLiteral("two\nlines"), QStringLiteral("at midnight")}));
    ASSERT_TRUE(d.lastCopy());
    EXPECT_EQ(*d.lastCopy()->text, QStringLiteral("two\nlines")) << "the newest, not the pinned one listed first";
}

TEST_F(DashboardTest, DayBoundariesFollowTheModelClocksCalendar)
{
    // Tokyo is nine hours ahead: at 09:00 UTC its day began at 15:00 UTC the day before, so an hour
    // in the editor from 16:00 UTC yesterday is today there and yesterday in UTC.
    ActivityStore store(*db);
    interval(store, QStringLiteral("late"), at(16, 0, 0, -1), 3600);
    ManualClock tokyo(at(9, 0), QTimeZone("Asia/Tokyo"), 1000);
    AppModel there(*db, tokyo, platform.services(), secrets, dialogs, home.filePath(QStringLiteral("tokyo")));
    const DashboardData d = DashboardData::load(there);
    ASSERT_EQ(d.splitToday.size(), 1);
    EXPECT_EQ(d.splitToday[0].bundleId, QStringLiteral("late"));
    EXPECT_EQ(d.today.key(), QStringLiteral("2024-03-05"));

    const DashboardData utc = DashboardData::load(*model);
    EXPECT_TRUE(utc.splitToday.isEmpty());
}

// Worked time spent in no named application (our own windows, no window in front) is the split's
// "Other" slice, so that the split adds up to the time worked; time away is in neither.
class SplitTest : public ModelTest {
protected:
    SplitTest() { build(); }

    static double sum(const QList<AppSlice>& split)
    {
        double seconds = 0;
        for (const AppSlice& slice : split)
            seconds += slice.seconds;
        return seconds;
    }
    static QStringList names(const QList<AppSlice>& split)
    {
        QStringList list;
        for (const AppSlice& slice : split)
            list.append(slice.name);
        return list;
    }
};

TEST_F(SplitTest, WorkedTimeInNoNamedApplicationIsTheOtherSlice)
{
    bringToFront(editor);
    model->start();
    work(10 * 60);
    platform.workspace.activate({getpid(), QStringLiteral("tavrin-notch"), QStringLiteral("Tavrin"), {}, true});
    work(5 * 60);
    platform.workspace.deactivate();
    work(3 * 60);
    bringToFront(browser);
    work(2 * 60);
    leave(20 * 60);
    ASSERT_FALSE(model->tracker.untracked().current()) << "the day ends away, not counted";

    const DashboardData d = DashboardData::load(*model);
    EXPECT_EQ(names(d.splitToday),
        (QStringList {editor.localizedName.value(), QStringLiteral("Other"), browser.localizedName.value()}));
    EXPECT_TRUE(d.splitToday[1].bundleId.isEmpty());
    EXPECT_NEAR(d.splitToday[1].seconds, 8 * 60, 15);
    EXPECT_NEAR(sum(d.splitToday), d.workedToday, 1e-6);
    EXPECT_EQ(d.splitWeek, d.splitToday) << "the only day of the week";
}

TEST_F(SplitTest, ASplitThatCoversTheWorkHasNoOtherSlice)
{
    bringToFront(editor);
    model->start();
    work(20 * 60);
    const DashboardData d = DashboardData::load(*model);
    ASSERT_EQ(names(d.splitToday), QStringList {editor.localizedName.value()});
    EXPECT_NEAR(d.splitToday[0].seconds, d.workedToday, 30) << "a tick's difference is no slice of its own";
}

TEST(DashboardDefaultTest, TheDefaultRecordHoldsNothing)
{
    const DashboardData d;
    EXPECT_EQ(d.today.key(), QStringLiteral("2000-01-01"));
    EXPECT_TRUE(d.weekDays.isEmpty());
    EXPECT_TRUE(d.dayTotals.isEmpty());
    EXPECT_FALSE(d.sinceBreak);
    EXPECT_FALSE(d.lastCopy());
}

} // namespace
