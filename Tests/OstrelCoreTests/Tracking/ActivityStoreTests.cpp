#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Tracking/ActivityStore.h"
#include "OstrelCore/Tracking/ForegroundClock.h"
#include "TrackingTime.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

const LocalDay today(u"2024-03-05"_s);
const LocalDay yesterday(u"2024-03-04"_s);
const LocalDay tomorrow(u"2024-03-06"_s);

class ActivityStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = DatabaseManager::open(m_dir.filePath(u"ostrel.sqlite"_s));
        m_store = std::make_unique<ActivityStore>(*m_db);
    }

    WorkTracker::Session session(const QString& id, double seconds = 60) const
    {
        return {id, today.key(), at(9), at(10), seconds};
    }

    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseManager> m_db;
    std::unique_ptr<ActivityStore> m_store;
};

} // namespace

TEST_F(ActivityStoreTest, SavingASessionTwiceKeepsOneRowAndItsStart)
{
    m_store->save(session(u"A"_s, 10));
    WorkTracker::Session later {u"A"_s, tomorrow.key(), at(8), at(11), 70};
    m_store->save(later);
    EXPECT_EQ(m_store->sessions(today),
        (QList<WorkSessionRecord> {{u"A"_s, today.key(), at(9), at(11), std::nullopt, 70, std::nullopt}}));
    EXPECT_TRUE(m_store->sessions(tomorrow).isEmpty());
}

TEST_F(ActivityStoreTest, ActiveSecondsAreRoundedHalfAwayFromZero)
{
    const std::pair<double, qint64> cases[] = {{59.5, 60}, {59.49, 59}, {0.5, 1}, {0.49, 0}, {0, 0}, {-3, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0}, {std::numeric_limits<double>::infinity(), 0}};
    for (const auto& [seconds, stored] : cases) {
        m_store->save(session(u"R"_s, seconds));
        EXPECT_EQ(m_store->sessions(today).value(0).activeSeconds, stored) << seconds;
    }
}

TEST_F(ActivityStoreTest, EndingStoresTheFinalStateAndAResaveOpensTheRowAgain)
{
    m_store->save(session(u"E"_s, 10));
    WorkTracker::Session final = session(u"E"_s, 300);
    final.lastActiveAt = at(10, 5);
    m_store->end(final, at(10, 10), WorkTracker::EndReason::dayChange);
    EXPECT_EQ(m_store->sessions(today),
        (QList<WorkSessionRecord> {{u"E"_s, today.key(), at(9), at(10, 5), at(10, 10), 300, u"day_change"_s}}));

    m_store->save(final);
    const WorkSessionRecord reopened = m_store->sessions(today).value(0);
    EXPECT_EQ(reopened.endedAt, std::nullopt);
    EXPECT_EQ(reopened.endReason, std::nullopt);

    // A session that was never saved is written and ended at once.
    m_store->end(session(u"F"_s, 5), at(12), WorkTracker::EndReason::sleep);
    EXPECT_EQ(m_store->sessions(today).value(1).endReason, u"sleep"_s);
}

TEST_F(ActivityStoreTest, AFailedEndLeavesTheStoredSessionUntouched)
{
    m_store->save(session(u"G"_s, 10));
    // The end update fails after the session upsert has run.
    m_db->write([](Connection& c) {
        c.execute(u"CREATE TRIGGER refuse_end BEFORE UPDATE OF ended_at ON work_sessions "
                  "WHEN NEW.ended_at IS NOT NULL BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    });
    EXPECT_THROW(m_store->end(session(u"G"_s, 999), at(11), WorkTracker::EndReason::away), DatabaseError);
    EXPECT_EQ(m_store->sessions(today).value(0).activeSeconds, 10);
}

// A session that ended at its start without an active second leaves no row, whether it was saved
// when it began or not; one with a second or a length is kept.
TEST_F(ActivityStoreTest, EmptySessionsAreNotKept)
{
    const struct {
        const char* name;
        WorkTracker::Session session;
        QDateTime endedAt;
        bool kept;
    } cases[] = {
        {"no length, no second", {u"a"_s, today.key(), at(9), at(9), 0.4}, at(9), false},
        {"ended before its start", {u"b"_s, today.key(), at(9), at(9), 0}, at(8), false},
        {"a second", {u"c"_s, today.key(), at(9), at(9), 1}, at(9), true},
        {"a length", {u"d"_s, today.key(), at(9), at(9, 1), 0}, at(9, 1), true},
    };
    for (const auto& c : cases) {
        for (const bool savedFirst : {true, false}) {
            if (savedFirst)
                m_store->save(c.session);
            m_store->end(c.session, c.endedAt, WorkTracker::EndReason::away);
            const QList<WorkSessionRecord> rows = m_store->sessions(today);
            const bool found
                = std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.id == c.session.id; });
            EXPECT_EQ(found, c.kept) << c.name << (savedFirst ? ", saved first" : "");
        }
    }

    // One a previous run left open while still empty goes at the next start; the others are ended.
    m_store->save({u"open-empty"_s, today.key(), at(14), at(14), 0});
    m_store->save({u"open-worked"_s, today.key(), at(15), at(15, 30), 1800});
    EXPECT_EQ(m_store->closeDanglingSessions(), 1);
    QStringList ids;
    for (const WorkSessionRecord& r : m_store->sessions(today))
        ids.append(r.id);
    EXPECT_EQ(ids, (QStringList {u"c"_s, u"d"_s, u"open-worked"_s}));
}

TEST_F(ActivityStoreTest, ClosingDanglingSessionsEndsEachAtItsOwnLastActivity)
{
    EXPECT_EQ(m_store->closeDanglingSessions(), 0);
    m_store->save({u"1"_s, today.key(), at(8), at(9), 60});
    m_store->save({u"2"_s, today.key(), at(10), at(11), 60});
    m_store->end({u"3"_s, today.key(), at(12), at(13), 60}, at(13, 30), WorkTracker::EndReason::away);
    EXPECT_EQ(m_store->closeDanglingSessions(), 2);
    const QList<WorkSessionRecord> rows = m_store->sessions(today);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].endedAt, at(9));
    EXPECT_EQ(rows[1].endedAt, at(11));
    EXPECT_EQ(rows[0].endReason, u"quit"_s);
    EXPECT_EQ(rows[2].endReason, u"away"_s);
    EXPECT_EQ(m_store->closeDanglingSessions(), 0);
}

TEST_F(ActivityStoreTest, UsageAddsUpPerDayAndApplication)
{
    m_store->recordActivation(u"app"_s, u"Old name"_s, u"/usr/share/applications/app.desktop"_s, today, at(10));
    m_store->recordActivation(u"app"_s, u"New name"_s, std::nullopt, today, at(9)); // an earlier instant
    m_store->recordLaunch(u"app"_s, u"New name"_s, std::nullopt, today, at(9, 30));
    m_store->addForeground(45, u"app"_s, u"New name"_s, std::nullopt, today, at(10, 30));
    m_store->addForeground(0, u"none"_s, u"None"_s, std::nullopt, today, at(11));
    m_store->addForeground(-5, u"app"_s, u"Ignored"_s, std::nullopt, today, at(11));
    m_store->recordActivation(u"app"_s, u"Tomorrow"_s, std::nullopt, tomorrow, at(12));

    EXPECT_EQ(m_store->usage(today),
        (QList<AppUsageRecord> {
            {today.key(), u"app"_s, u"New name"_s, u"/usr/share/applications/app.desktop"_s, 2, 1, 45, at(10, 30)}}));
    EXPECT_EQ(m_store->usage(tomorrow).size(), 1);
}

TEST_F(ActivityStoreTest, UsageListsTheMostUsedFirst)
{
    m_store->addForeground(10, u"few"_s, u"Few"_s, std::nullopt, today, at(9));
    m_store->addForeground(50, u"most"_s, u"Most"_s, std::nullopt, today, at(9));
    m_store->addForeground(10, u"tied"_s, u"Tied"_s, std::nullopt, today, at(9));
    m_store->recordActivation(u"tied"_s, u"Tied"_s, std::nullopt, today, at(9));
    QStringList order;
    for (const AppUsageRecord& record : m_store->usage(today))
        order << record.id();
    EXPECT_EQ(order, (QStringList {u"most"_s, u"tied"_s, u"few"_s}));
}

TEST_F(ActivityStoreTest, PruningDeletesOnlyEarlierDays)
{
    for (const LocalDay& day : {yesterday, today, tomorrow}) {
        m_store->save({u"S"_s + day.key(), day.key(), at(9), at(10), 60});
        m_store->recordActivation(u"app"_s, u"App"_s, std::nullopt, day, at(9));
        m_db->write([&](Connection& c) {
            c.execute(u"INSERT INTO app_intervals VALUES (?, ?, 'app', 'App', NULL, ?, ?)"_s, u"I"_s + day.key(), day,
                at(9), at(10));
        });
    }
    m_store->prune(today);
    for (const auto& [day, kept] : {std::pair {yesterday, 0}, {today, 1}, {tomorrow, 1}}) {
        EXPECT_EQ(m_store->sessions(day).size(), kept) << day.key().toStdString();
        EXPECT_EQ(m_store->usage(day).size(), kept) << day.key().toStdString();
        const qint64 intervals = m_db->read([&](Connection& c) {
            Statement s = c.prepare(u"SELECT COUNT(*) AS n FROM app_intervals WHERE day = ?"_s);
            s.bindAll(day);
            s.step();
            return s.row().integer(u"n"_s);
        });
        EXPECT_EQ(intervals, kept) << day.key().toStdString();
    }
}

TEST(ForegroundClock, CountsWholeSecondsCappedPerFlush)
{
    const ForegroundClock::App a {u"a"_s, u"A"_s, std::nullopt};
    ForegroundClock clock;
    EXPECT_EQ(clock.activate(a, 100, true), std::nullopt);
    EXPECT_EQ(clock.app(), a);
    EXPECT_EQ(clock.flush(130, true), (ForegroundClock::Credit {a, 30}));
    EXPECT_EQ(clock.flush(1000, true), (ForegroundClock::Credit {a, 120}));
    EXPECT_EQ(clock.flush(990, true), std::nullopt); // uptime going back adds nothing
    EXPECT_EQ(clock.flush(991, true), (ForegroundClock::Credit {a, 1}));
}

TEST(ForegroundClock, CarriesTheFractionOver)
{
    const ForegroundClock::App a {u"a"_s, u"A"_s, u"/a.desktop"_s};
    const ForegroundClock::App b {u"b"_s, u"B"_s, std::nullopt};
    ForegroundClock clock;
    clock.activate(a, 0, true);
    EXPECT_EQ(clock.flush(30.6, true), (ForegroundClock::Credit {a, 30}));
    EXPECT_EQ(clock.flush(41.1, true), (ForegroundClock::Credit {a, 11}));
    EXPECT_EQ(clock.flush(41.5, true), std::nullopt);
    // 0.1 + 0.4 pending moves to the next application: 0.5 + 0.6 makes one second.
    EXPECT_EQ(clock.activate(b, 41.5, true), std::nullopt);
    EXPECT_EQ(clock.flush(42.1, true), (ForegroundClock::Credit {b, 1}));
}

TEST(ForegroundClock, AbsenceAndNoApplicationCountNothing)
{
    const ForegroundClock::App a {u"a"_s, u"A"_s, std::nullopt};
    ForegroundClock clock;
    EXPECT_EQ(clock.flush(50, true), std::nullopt); // nothing timed yet
    clock.activate(a, 100, true);
    EXPECT_EQ(clock.flush(200, false), std::nullopt);
    EXPECT_EQ(clock.flush(205, true), (ForegroundClock::Credit {a, 5})); // counting restarts at 200
    EXPECT_EQ(clock.activate(std::nullopt, 210, true), (ForegroundClock::Credit {a, 5}));
    EXPECT_EQ(clock.app(), std::nullopt);
    EXPECT_EQ(clock.flush(400, true), std::nullopt);
    clock.activate(a, 400, true);
    EXPECT_EQ(clock.flush(402, true), (ForegroundClock::Credit {a, 2}));
    EXPECT_EQ(qHash(a), qHash(ForegroundClock::App {u"a"_s, u"A"_s, std::nullopt}));
}
