// The day's record is written by the model's own writer thread, in the order asked: the UI thread
// never waits for the store's writer lock, and nothing asked for is lost or read back stale.
#include "ModelFixture.h"
#include "WriterLockHolder.h"

#include "Support/EventLoop.h"

#include <chrono>
#include <future>
#include <thread>

using namespace ostrel;
using namespace modeltest;
using testsupport::WriterLockHolder;
using namespace Qt::StringLiterals;

namespace {

class RecordWritesTest : public ModelTest { };

const AppUsageRecord* usageOf(const QList<AppUsageRecord>& usage, const std::optional<QString>& bundleId)
{
    const auto found
        = std::find_if(usage.begin(), usage.end(), [&](const AppUsageRecord& r) { return r.bundleId == bundleId; });
    return found == usage.end() ? nullptr : &*found;
}

TEST_F(RecordWritesTest, TicksAndSwitchesReturnWhileAnotherWriteHoldsTheStore)
{
    bringToFront(editor);
    build().start();
    work(60);
    const qint64 editorSeconds = storedSeconds(editor.bundleIdentifier.value());
    const QDateTime switchedAt = clock.now().addSecs(15);

    WriterLockHolder holder(*db);
    // A tick (session, credit, interval) and a switch (credit, interval closed and opened,
    // activation), each of which writes.
    clock.advance(10);
    model->tick();
    clock.advance(5);
    bringToFront(browser);
    platform.workspace.launch(browser);
    ASSERT_FALSE(holder.gaveUp()) << "the UI thread waited for the store's writer lock";
    // What the UI thread keeps is current at once; the store has none of it yet.
    ASSERT_TRUE(model->openInterval());
    EXPECT_EQ(model->openInterval()->app.bundleId, browser.bundleIdentifier);
    EXPECT_FALSE(usageOf(ActivityStore(*db).usage(day()), browser.bundleIdentifier));
    const Calendar calendar = clock.calendar();
    const QList<AppInterval> unchanged
        = ActivityStore(*db).intervals(day().startDate(calendar), day().endDate(calendar));
    ASSERT_EQ(unchanged.size(), 1) << "only the editor's";
    EXPECT_EQ(unchanged[0].end, switchedAt.addSecs(-15)) << "as the last tick before the lock left it";

    holder.release();
    // Today's reads asked for after the writes show them, though they were asked for first.
    settleDayReads();
    const AppUsageRecord* shownEditor = usageOf(model->usage.untracked(), editor.bundleIdentifier);
    const AppUsageRecord* shownBrowser = usageOf(model->usage.untracked(), browser.bundleIdentifier);
    ASSERT_TRUE(shownEditor);
    ASSERT_TRUE(shownBrowser);
    EXPECT_EQ(shownEditor->foregroundSeconds, editorSeconds + 15);
    EXPECT_EQ(shownBrowser->activations, 1);

    EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), editorSeconds + 15);
    const AppUsageRecord* storedBrowser = usageOf(ActivityStore(*db).usage(day()), browser.bundleIdentifier);
    ASSERT_TRUE(storedBrowser);
    EXPECT_EQ(storedBrowser->activations, 1);
    EXPECT_EQ(storedBrowser->launches, 1);
    const QList<AppInterval> intervals = storedIntervals();
    ASSERT_EQ(intervals.size(), 2);
    EXPECT_EQ(intervals[0].end, switchedAt);
    EXPECT_EQ(intervals[1].id, model->openInterval()->id);
    EXPECT_EQ(intervals[1].start, switchedAt);
    ASSERT_EQ(storedSessions().size(), 1);
    EXPECT_EQ(storedSessions()[0].activeSeconds, model->tracker.untracked().current()->wholeActiveSeconds());
}

// The quit, and a model that goes without one (a crash of the interface, a test's end), store
// every write asked for before the store closes, even those still waiting for the writer lock.
TEST_F(RecordWritesTest, NothingAskedForIsLostWhenTheModelGoes)
{
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "quit" : "gone without a quit");
        bringToFront(editor);
        build().start();
        work(30);
        const AppUsageRecord* before = usageOf(ActivityStore(*db).usage(day()), browser.bundleIdentifier);
        const qint64 activations = before ? before->activations : 0;
        {
            WriterLockHolder holder(*db);
            clock.advance(7);
            bringToFront(browser);
            // Let go while the model stops or goes, which must wait for the writes behind it.
            auto releasing = std::async(std::launch::async, [&holder] {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                holder.release();
            });
            if (quits)
                model->stop();
            else
                dropModel();
            releasing.get();
        }
        const AppUsageRecord* browserRow = usageOf(ActivityStore(*db).usage(day()), browser.bundleIdentifier);
        ASSERT_TRUE(browserRow);
        EXPECT_EQ(browserRow->activations, activations + 1);
        const QList<WorkSessionRecord> sessions = ActivityStore(*db).sessions(day());
        ASSERT_FALSE(sessions.isEmpty());
        EXPECT_EQ(sessions.last().endReason, quits ? std::optional(u"quit"_s) : std::nullopt);
        dropModel();
        clock.advance(3600);
    }
}

// The interval's id is the UI thread's before its row is stored; when the insert fails the model
// forgets it once told, and a later tick opens the application's interval again.
TEST_F(RecordWritesTest, AFailedIntervalInsertIsOpenedAgainByALaterTick)
{
    // Only the writer connection sees a temporary trigger: it refuses every new interval.
    db->write([](Connection& c) {
        c.execute(u"CREATE TEMP TRIGGER refuse_intervals BEFORE INSERT ON app_intervals "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
    bringToFront(editor);
    build().start();
    ASSERT_TRUE(model->openInterval()) << "the interval is the UI thread's at once";
    ASSERT_TRUE(waitUntil([&] { return !model->openInterval(); })) << "the failed insert was not handed back";
    EXPECT_TRUE(storedIntervals().isEmpty());

    db->write([](Connection& c) { c.execute(u"DROP TRIGGER refuse_intervals"_s); });
    work(10);
    work(10);
    ASSERT_TRUE(model->openInterval());
    const QList<AppInterval> intervals = storedIntervals();
    ASSERT_EQ(intervals.size(), 1);
    EXPECT_EQ(intervals[0].id, model->openInterval()->id);
    EXPECT_EQ(intervals[0].bundleId, editor.bundleIdentifier.value());
    EXPECT_EQ(intervals[0].end, clock.now()) << "the writes after the insert lengthen the stored row";
}

} // namespace
