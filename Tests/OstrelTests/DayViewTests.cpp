// Past days, timelines, splits, hours, titles and the recap text.
#include "ModelFixture.h"

#include "Ostrel/Features/Overview/DashboardData.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "Support/EventLoop.h"
#include "Support/StatementThreads.h"

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

class DayViewTest : public ModelTest {
protected:
    DayViewTest()
    {
        // Yesterday: an hour of work, 40 minutes of it in the editor.
        ActivityStore store(*db);
        const WorkTracker::Session session {u"YESTERDAY"_s, day(-1).key(), at(10, 0, 0, -1), at(11, 0, 0, -1), 3600};
        store.save(session);
        store.end(session, at(11, 0, 0, -1), WorkTracker::EndReason::away);
        const AppInterval interval
            = store.openInterval(u"editor"_s, u"Editor"_s, std::nullopt, day(-1), at(10, 0, 0, -1));
        store.extendInterval(interval.id, at(10, 40, 0, -1));
        build();
    }
};

} // namespace

TEST_F(DayViewTest, APastDayIsReadFromTheStore)
{
    model->showDay(day(-1));
    EXPECT_EQ(model->viewedDay.untracked(), day(-1));
    EXPECT_EQ(model->pastDay(), day(-1));
    EXPECT_EQ(model->viewedStats.untracked().totalActiveSeconds, 3600);
    ASSERT_EQ(model->viewedTimeline.untracked().size(), 1);

    const QList<AppSlice> slices = model->breakdown(at(0, 0, 0, -1), at(0, 0, 0, 0));
    ASSERT_EQ(slices.size(), 1);
    EXPECT_EQ(slices[0].seconds, 40 * 60);

    for (const LocalDay& notPast : {day(0), day(3)}) {
        model->showDay(day(-1));
        model->showDay(notPast);
        EXPECT_EQ(model->viewedDay.untracked(), std::nullopt);
        EXPECT_EQ(model->pastDay(), std::nullopt);
    }
    model->showDay(day(-1));
    model->showDay(std::nullopt);
    EXPECT_EQ(model->pastDay(), std::nullopt);
}

TEST_F(DayViewTest, TheStepperReachesBackByTheHistoryKept)
{
    struct Case {
        qint64 historyDays;
        int oldest;
    };
    for (const Case c : {Case {30, -29}, Case {2, -1}, Case {1, -1}, Case {0, -1}}) {
        SCOPED_TRACE(c.historyDays);
        model->updateSettings([&](AppSettings& s) { s.historyDays = c.historyDays; });
        EXPECT_EQ(model->oldestDay(), day(c.oldest));
    }
    model->showDay(day(-100));
    EXPECT_EQ(model->viewedDay.untracked(), day(-1)) << "clamped to the oldest day";
}

TEST_F(DayViewTest, DayTitlesNameTodayAndYesterday)
{
    EXPECT_EQ(model->dayTitle(day(0)), u"Today"_s);
    EXPECT_EQ(model->dayTitle(day(-1)), u"Yesterday"_s);
    const QString earlier = model->dayTitle(day(-2));
    // Sunday 3 March 2024 in the calendar's locale, with an abbreviated weekday and month.
    EXPECT_TRUE(earlier.contains(u"Sun"_s) && earlier.contains(u"Mar"_s) && earlier.contains(u'3'))
        << earlier.toStdString();
}

TEST_F(DayViewTest, BreakdownsReadTheTimelineOfTheRangeAndStopAtNow)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    model->refreshTimeline();
    ASSERT_EQ(model->timeline.untracked().size(), 1);

    // A range reaching into the future is cut at now: 09:00 to 09:30.
    const QList<AppSlice> today = model->breakdown(at(9, 0), at(12, 0));
    ASSERT_EQ(today.size(), 1);
    EXPECT_EQ(today[0].bundleId, editor.bundleIdentifier);
    EXPECT_EQ(today[0].seconds, 30 * 60);

    // Before today the store answers until the week view has read the week, which then answers.
    EXPECT_EQ(model->breakdown(at(0, 0, 0, -1), at(0, 0)).size(), 1);
    EXPECT_TRUE(model->weekTimeline.untracked().isEmpty());
    model->todayMode = TodayMode::week;
    model->refreshTimeline();
    EXPECT_EQ(model->weekTimeline.untracked().size(), 2);
    EXPECT_EQ(model->breakdown(at(0, 0, 0, -1), at(0, 0)).size(), 1);
}

TEST_F(DayViewTest, HoursAreSharesOfForegroundTime)
{
    clock.set(at(8, 59, 50));
    bringToFront(editor);
    model->start();
    EXPECT_EQ(model->dayHours(), QList<double>(24, 0.0));

    work(70 * 60); // 09:00 to 10:00 entirely in the editor
    const QList<double> hours = model->dayHours();
    ASSERT_EQ(hours.size(), 24);
    EXPECT_EQ(hours[9], 1.0);
    EXPECT_GT(hours[10], 0.0);
    EXPECT_LT(hours[10], 1.0);
    EXPECT_EQ(hours[11], 0.0);
}

// Counts statements from before the database opens, so every connection is watched.
struct CountingStatements {
    testsupport::StatementThreads statements;
};

class OpeningThePanelTest : protected CountingStatements, public DayViewTest { };

TEST_F(OpeningThePanelTest, ShowsTodayAndRefreshesTheTimelineReadOffTheMainThread)
{
    bringToFront(editor);
    model->start();
    work(60);
    model->showDay(day(-1));
    ASSERT_TRUE(model->timeline.untracked().isEmpty());

    statements.reset();
    model->setPanelOpen(true);
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt);
    EXPECT_EQ(statements.onMainThread(), 0) << "the opening read the store on the main thread";
    ASSERT_TRUE(waitUntil([this] { return !model->timeline.untracked().isEmpty(); }));
    EXPECT_EQ(model->timeline.untracked().size(), 1);
    EXPECT_TRUE(model->rewindSummary.untracked().has_value());
    EXPECT_EQ(statements.onMainThread(), 0);
    EXPECT_GT(statements.elsewhere(), 0) << "the reads were not seen at all";

    // Closing, or opening what is open, does nothing more.
    model->showDay(day(-1));
    model->setPanelOpen(true);
    model->setPanelOpen(false);
    EXPECT_EQ(model->viewedDay.untracked(), day(-1));
}

TEST_F(OpeningThePanelTest, ATickWithThePanelOpenReadsTheDayViewsOffTheMainThread)
{
    bringToFront(editor);
    model->start();
    work(60);
    // What a tick reads and writes on the main thread for itself, with the panel closed.
    statements.reset();
    work(10);
    const int closedTick = statements.onMainThread();

    model->setPanelOpen(true);
    ASSERT_TRUE(waitUntil([this] { return !model->timeline.untracked().isEmpty(); }));
    const QDateTime shownEnd = model->timeline.untracked().last().end;
    statements.reset();
    work(10);
    EXPECT_EQ(statements.onMainThread(), closedTick) << "the open panel's refresh read on the main thread";
    ASSERT_TRUE(waitUntil([&] { return model->timeline.untracked().last().end > shownEnd; }))
        << "the tick refreshed the open panel's timeline";
}

TEST_F(DayViewTest, AReadTimelineShowsWhileALaterStoryKeepsItsPlace)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    model->loadTimeline();
    work(10 * 60);
    // Told here after the load was asked for, so newer than the load's story, not its timeline.
    model->refreshRewind();
    const QList<RewindBlock> later = model->rewindBlocks.untracked();
    ASSERT_TRUE(waitUntil([this] { return !model->timeline.untracked().isEmpty(); }));
    EXPECT_EQ(model->rewindBlocks.untracked(), later);
}

TEST_F(DayViewTest, TheOverviewsLoadRefreshesTheTimelineAsARefreshHereDoesAndGivesWayToALaterOne)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    model->todayMode = TodayMode::week;
    const auto load = [this] {
        auto loaded = std::make_shared<bool>(false);
        model->loadDashboard([loaded](const DashboardData&) { *loaded = true; });
        return loaded;
    };
    ASSERT_TRUE(waitUntil([loaded = load()] { return *loaded; }));
    const QList<AppInterval> timeline = model->timeline.untracked();
    const QList<AppInterval> week = model->weekTimeline.untracked();
    const QList<RewindBlock> blocks = model->rewindBlocks.untracked();
    const std::optional<RewindSummary> summary = model->rewindSummary.untracked();
    ASSERT_EQ(timeline.size(), 1);
    EXPECT_EQ(week.size(), 2) << "yesterday's interval and today's";
    ASSERT_FALSE(blocks.isEmpty());
    model->refreshTimeline();
    EXPECT_EQ(model->timeline.untracked(), timeline);
    EXPECT_EQ(model->weekTimeline.untracked(), week);
    EXPECT_EQ(model->rewindBlocks.untracked(), blocks);
    EXPECT_EQ(model->rewindSummary.untracked(), summary);

    // Rows read before a refresh made here are older than its rows and never replace them.
    const auto loaded = load();
    work(10 * 60);
    model->refreshTimeline();
    const QList<AppInterval> later = model->timeline.untracked();
    ASSERT_NE(later, timeline);
    ASSERT_TRUE(waitUntil([loaded] { return *loaded; }));
    EXPECT_EQ(model->timeline.untracked(), later);
}

TEST_F(DayViewTest, TheRewindStoryIsReadOffTheMainThreadAsARefreshHereReadsItAndGivesWayToALaterOne)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    model->rewindBlocks = QList<RewindBlock>();
    model->loadRewind();
    EXPECT_TRUE(model->rewindBlocks.untracked().isEmpty()) << "the story was read on the main thread";
    ASSERT_TRUE(waitUntil([this] { return !model->rewindBlocks.untracked().isEmpty(); }));
    const QList<RewindBlock> loaded = model->rewindBlocks.untracked();
    const std::optional<RewindSummary> summary = model->rewindSummary.untracked();
    model->refreshRewind();
    EXPECT_EQ(model->rewindBlocks.untracked(), loaded);
    EXPECT_EQ(model->rewindSummary.untracked(), summary);

    // A story read before one told here is older and never replaces it.
    model->loadRewind();
    work(10 * 60);
    model->refreshRewind();
    const QList<RewindBlock> later = model->rewindBlocks.untracked();
    ASSERT_NE(later, loaded);
    runFor(500);
    EXPECT_EQ(model->rewindBlocks.untracked(), later);
}

TEST_F(DayViewTest, TheRecapTextGoesToTheClipboard)
{
    platform.pasteboard.copyFromElsewhere({{u"text/html"_s, "<b>old</b>"}});
    bringToFront(editor);
    model->start();
    work(45 * 60);
    model->copyRecapText();
    const std::optional<QString> text = platform.pasteboard.text();
    ASSERT_TRUE(text.has_value());
    EXPECT_FALSE(platform.pasteboard.types().contains(u"text/html"_s)) << "what was there before is gone";
    EXPECT_TRUE(text->endsWith(u"\u2014 tracked privately with Tavrin"_s)) << text->toStdString();
    EXPECT_TRUE(text->contains(u"Text Editor"_s)) << text->toStdString();
}
