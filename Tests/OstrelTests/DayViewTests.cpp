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
    EXPECT_EQ(model->viewedDay.untracked(), std::nullopt) << "shown before it was read";
    EXPECT_EQ(model->dayAskedFor(), day(-1));
    settleDayReads();
    EXPECT_EQ(model->viewedDay.untracked(), day(-1));
    EXPECT_EQ(model->dayAskedFor(), day(-1));
    EXPECT_EQ(model->pastDay(), day(-1));
    EXPECT_EQ(model->viewedStats.untracked().totalActiveSeconds, 3600);
    ASSERT_EQ(model->viewedTimeline.untracked().size(), 1);

    const QList<AppSlice> slices = model->breakdown(at(0, 0, 0, -1), at(0, 0, 0, 0));
    ASSERT_EQ(slices.size(), 1);
    EXPECT_EQ(slices[0].seconds, 40 * 60);

    // Today, a future day or none shows today at once, and a past day still being read stays unshown.
    for (const std::optional<LocalDay>& notPast :
        {std::optional(day(0)), std::optional(day(3)), std::optional<LocalDay>()}) {
        model->showDay(day(-2));
        model->showDay(notPast);
        EXPECT_EQ(model->viewedDay.untracked(), std::nullopt);
        EXPECT_EQ(model->dayAskedFor(), day(0));
        settleDayReads();
        EXPECT_EQ(model->pastDay(), std::nullopt);
        model->showDay(day(-1));
        settleDayReads();
    }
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
    settleDayReads();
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
    ASSERT_TRUE(waitFor(model->loadTimeline()));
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
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    EXPECT_EQ(model->weekTimeline.untracked().size(), 2);
    EXPECT_EQ(model->breakdown(at(0, 0, 0, -1), at(0, 0)).size(), 1);
}

TEST_F(DayViewTest, HoursAreSharesOfTheReadTimeline)
{
    clock.set(at(8, 59, 50));
    bringToFront(editor);
    model->start();
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    EXPECT_EQ(model->dayHours(), QList<double>(24, 0.0));

    work(70 * 60); // 09:00 to 10:00 entirely in the editor
    EXPECT_EQ(model->dayHours(), QList<double>(24, 0.0)) << "the hours follow what was read, not the store";
    ASSERT_TRUE(waitFor(model->loadTimeline()));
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
    settleDayReads();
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

// Reads made while a worker is held in the middle of its read, so that they come in in a known order.
class DayReadsTest : protected CountingStatements, public DayViewTest {
protected:
    // Holds the next statement a worker runs, once the model's writes asked for so far are stored:
    // the hold then takes a read, not the last tick's write still under way on the writer thread.
    void holdNextRead()
    {
        waitForWrites();
        statements.holdNextWorker();
    }
};

TEST_F(DayReadsTest, AReadTimelineShowsWhileALaterStoryKeepsItsPlace)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    holdNextRead();
    const QFuture<void> older = model->loadTimeline();
    ASSERT_TRUE(waitUntil([this] { return statements.holding(); }));
    work(10 * 60);
    ASSERT_TRUE(waitFor(model->loadRewind()));
    const QList<RewindBlock> later = model->rewindBlocks.untracked();
    ASSERT_TRUE(model->timeline.untracked().isEmpty());

    statements.release();
    ASSERT_TRUE(waitFor(older));
    EXPECT_EQ(model->timeline.untracked().size(), 1) << "the older read still brings the timeline";
    EXPECT_EQ(model->rewindBlocks.untracked(), later);
}

TEST_F(DayReadsTest, TheOverviewsLoadRefreshesTheTimelineAsALoadHereDoesAndGivesWayToALaterOne)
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
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    EXPECT_EQ(model->timeline.untracked(), timeline);
    EXPECT_EQ(model->weekTimeline.untracked(), week);
    EXPECT_EQ(model->rewindBlocks.untracked(), blocks);
    EXPECT_EQ(model->rewindSummary.untracked(), summary);

    // Rows read before a load asked later are older than its rows and never replace them.
    holdNextRead();
    const std::shared_ptr<bool> loaded = load();
    ASSERT_TRUE(waitUntil([this] { return statements.holding(); }));
    work(10 * 60);
    ASSERT_TRUE(waitFor(model->loadTimeline()));
    const QList<AppInterval> later = model->timeline.untracked();
    ASSERT_NE(later, timeline);
    statements.release();
    ASSERT_TRUE(waitUntil([loaded] { return *loaded; }));
    EXPECT_EQ(model->timeline.untracked(), later);
}

TEST_F(DayReadsTest, TheRewindStoryIsReadOffTheMainThreadAndGivesWayToALaterOne)
{
    bringToFront(editor);
    model->start();
    work(30 * 60);
    statements.reset();
    const QFuture<void> first = model->loadRewind();
    EXPECT_TRUE(model->rewindBlocks.untracked().isEmpty()) << "the story was read on the main thread";
    ASSERT_TRUE(waitFor(first));
    EXPECT_EQ(statements.onMainThread(), 0);
    const QList<RewindBlock> loaded = model->rewindBlocks.untracked();
    ASSERT_FALSE(loaded.isEmpty());

    // A story read before one asked later is older and never replaces it.
    holdNextRead();
    const QFuture<void> older = model->loadRewind();
    ASSERT_TRUE(waitUntil([this] { return statements.holding(); }));
    work(10 * 60);
    ASSERT_TRUE(waitFor(model->loadRewind()));
    const QList<RewindBlock> later = model->rewindBlocks.untracked();
    ASSERT_NE(later, loaded);
    statements.release();
    ASSERT_TRUE(waitFor(older));
    EXPECT_EQ(model->rewindBlocks.untracked(), later);
}

TEST_F(DayReadsTest, APastDayIsShownOnceReadOffTheMainThreadAndNoStepIsLostMeanwhile)
{
    statements.reset();
    holdNextRead();
    model->showDay(day(-1));
    ASSERT_TRUE(waitUntil([this] { return statements.holding(); }));
    EXPECT_EQ(model->pastDay(), std::nullopt);
    // A second step back while the first day is being read starts from that day.
    model->showDay(model->dayAskedFor().adding(-1, clock.calendar()));
    EXPECT_EQ(model->dayAskedFor(), day(-2));
    ASSERT_TRUE(waitUntil([this] { return model->pastDay() == day(-2); }));
    statements.release();
    settleDayReads();
    EXPECT_EQ(model->pastDay(), day(-2)) << "the older read never replaces the later day";
    EXPECT_EQ(model->viewedTimeline.untracked(), QList<AppInterval>()) << "the day before yesterday's";
    EXPECT_EQ(statements.onMainThread(), 0) << "a past day was read on the main thread";
}

// What the user asks of the day's recap waits for the day to be read on a worker, while the main
// thread goes on, and is then done with what was read.
TEST_F(DayReadsTest, TheRecapIsCopiedOrSharedOnceTheDayIsReadOffTheMainThread)
{
    platform.pasteboard.copyFromElsewhere({{u"text/html"_s, "<b>old</b>"}});
    bringToFront(editor);
    model->start();
    work(45 * 60);
    struct Case {
        const char* name;
        std::function<QFuture<void>()> ask;
        std::function<bool()> done;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"copy", [this] { return model->copyRecapText(); }, [this] { return platform.pasteboard.text().has_value(); },
            [this] {
                const QString text = platform.pasteboard.text().value_or(QString());
                EXPECT_FALSE(platform.pasteboard.types().contains(u"text/html"_s)) << "what was there before is gone";
                EXPECT_TRUE(text.endsWith(u"\u2014 tracked privately with Tavrin"_s)) << text.toStdString();
                EXPECT_TRUE(text.contains(u"Text Editor"_s)) << text.toStdString();
                EXPECT_TRUE(text.contains(u"Worked 45m"_s)) << "the story read now: " << text.toStdString();
            }},
        {"share", [this] { return model->shareRecap(); }, [this] { return !model->shelfItems.untracked().isEmpty(); },
            [this] {
                ASSERT_EQ(model->shelfItems.untracked().size(), 1);
                QFile file(model->shelfItems.untracked().first().filePath);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), model->recapPicture()) << "the card of the story and hours read";
                EXPECT_TRUE(platform.pasteboard.data(u"image/png"_s).has_value());
                EXPECT_NEAR(model->dayHours()[9], 0.75, 0.01) << "the hours were read with the story";
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statements.reset();
        holdNextRead();
        const QFuture<void> asked = c.ask();
        ASSERT_TRUE(waitUntil([this] { return statements.holding(); })) << "no worker read the day";
        runFor(50);
        EXPECT_FALSE(c.done()) << "done before the day was read";
        EXPECT_EQ(statements.onMainThread(), 0) << "the main thread read the store";
        statements.release();
        ASSERT_TRUE(waitFor(asked));
        ASSERT_TRUE(c.done());
        c.check();
    }
}

TEST_F(DayReadsTest, TheDailyRecapShowsOnceItsStoryIsReadOffTheMainThread)
{
    model->updateSettings([](AppSettings& s) {
        s.dailyRecapMinute = 9 * 60 + 40;
        s.breakRemindersEnabled = false;
    });
    bringToFront(editor);
    model->start();
    work(39 * 60);
    ASSERT_FALSE(model->peek.untracked());
    notchTakesPeeks = false;
    holdNextRead();
    clock.advance(60);
    model->tick(); // 09:40
    ASSERT_TRUE(waitUntil([this] { return statements.holding(); })) << "no worker read the day";
    EXPECT_FALSE(model->peek.untracked()) << "the recap shows before its story is in";
    statements.release();
    settleDayReads();
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::DailyRecap {}});
    EXPECT_EQ(model->lastRecapDay(), day());
    ASSERT_TRUE(model->rewindSummary.untracked());
    EXPECT_NEAR(model->dayHours()[9], 40.0 / 60, 0.01) << "the card's hours were read with its story";
}
