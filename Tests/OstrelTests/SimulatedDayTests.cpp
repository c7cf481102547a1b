// Whole days played through the model: work, switches, absences, sleep, lock, midnight and quit,
// checked in the database and in what the notch was given to show.
#include "ModelFixture.h"

#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Instants.h"

#include <QJsonDocument>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <limits>

#include <unistd.h>

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

class SimulatedDayTest : public ModelTest { };

QString reasonOf(const WorkSessionRecord& record)
{
    return record.endReason.value_or(u"open"_s);
}

} // namespace

TEST_F(SimulatedDayTest, AMorningIsRecordedAsTheUserLivedIt)
{
    bringToFront(editor); // before the model listens: start() finds it in front
    build();
    model->updateSettings([](AppSettings& s) {
        s.breakAfterMinutes = 40;
        s.dailyRecapMinute = 10 * 60 + 30;
    });
    // Today's storage scan has run, so the absence below starts none: its result would come
    // back at a moment of the thread pool's choosing.
    SettingsStore(*db, clock, secrets).set(day().key(), u"last_storage_scan"_s);
    model->start();

    const QList<Peek> greeted = shownPeeks();
    ASSERT_EQ(greeted.size(), 1);
    ASSERT_TRUE(greeted[0].is<Peek::Greeting>());
    const QString greeting = std::get<Peek::Greeting>(greeted[0].kind).text;
    EXPECT_TRUE(greeting.startsWith(u"Good morning. Started at "_s)) << greeting.toStdString();
    EXPECT_TRUE(greeting.contains(u"9:00"_s)) << greeting.toStdString();
    EXPECT_TRUE(greeting.endsWith(u'.'));

    work(30 * 60); // 09:30 in the editor
    bringToFront(browser);
    work(10 * 60); // 09:40: the break is due
    ASSERT_TRUE(model->nudgePending.untracked());
    clock.advance(60);
    model->snoozeBreak();
    EXPECT_FALSE(model->nudgePending.untracked());
    work(9 * 60); // 09:50
    leave(30 * 60); // back at 10:20
    work(15 * 60); // 10:35: the recap minute has passed
    emit platform.systemEvents.willSleep();
    clock.sleep(120);
    emit platform.systemEvents.didWake(); // back within the away threshold
    work(8 * 60);
    model->stop(); // 10:45
    settleDayReads();

    const QList<Peek> expectedPeeks {
        Peek {Peek::Pulse {u"Break in 15m \u00b7 25m working"_s, u"cup.and.saucer"_s}},
        Peek {Peek::Pulse {u"Break in 10m \u00b7 30m working"_s, u"cup.and.saucer"_s}},
        Peek {Peek::Pulse {u"Break in 5m \u00b7 35m working"_s, u"cup.and.saucer"_s}},
        Peek {Peek::BreakNudge {2400}},
        Peek {Peek::WelcomeBack {1810}},
        Peek {Peek::DailyRecap {}},
    };
    EXPECT_EQ(shownPeeks(), expectedPeeks);

    // Two sessions: the absence ended the first at the last input; sleep and wake within the
    // threshold kept the second going until the quit.
    const QList<WorkSessionRecord> sessions = storedSessions();
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions[0].startedAt, at(9, 0));
    EXPECT_EQ(sessions[0].endedAt, at(9, 49, 59));
    EXPECT_EQ(reasonOf(sessions[0]), u"away"_s);
    EXPECT_NEAR(sessions[0].activeSeconds, 50 * 60, 2);
    EXPECT_EQ(sessions[1].startedAt, at(10, 20, 9));
    EXPECT_EQ(sessions[1].endedAt, at(10, 45));
    EXPECT_EQ(reasonOf(sessions[1]), u"quit"_s);
    EXPECT_NEAR(sessions[1].activeSeconds, 23 * 60, 15);

    // Foreground time follows the front application, keeps counting while the user is idle but
    // not yet away, and never counts the absence or the sleep.
    EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), 30 * 60);
    EXPECT_EQ(storedSeconds(browser.bundleIdentifier.value()), 20 * 60 + 290 + 10 + 890 + 480);

    struct Span {
        QString bundleId;
        QDateTime start;
        QDateTime end;
        bool operator==(const Span&) const = default;
    };
    QList<Span> spans;
    for (const AppInterval& interval : storedIntervals())
        spans.append({interval.bundleId, interval.start, interval.end});
    const QString e = editor.bundleIdentifier.value();
    const QString b = browser.bundleIdentifier.value();
    // The browser's first interval ends at the last tick the user was at it, as the session ends at
    // the last input, not at the tick that found the user away five minutes later.
    const QList<Span> expectedSpans {{e, at(9, 0), at(9, 30)}, {b, at(9, 30), at(9, 50)},
        {b, at(10, 20, 10), at(10, 35)}, {b, at(10, 37), at(10, 45)}};
    EXPECT_EQ(spans, expectedSpans);

    const DayStats& stats = model->dayStats.untracked();
    EXPECT_EQ(stats.firstStart, at(9, 0));
    EXPECT_EQ(stats.breaks, 1);
    EXPECT_EQ(stats.totalActiveSeconds, sessions[0].activeSeconds + sessions[1].activeSeconds);
    EXPECT_EQ(model->usage.untracked().size(), 2);
    EXPECT_EQ(model->settingsStore().string(u"last_recap_day"_s), u"2024-03-05"_s);
    EXPECT_FALSE(model->tracker.untracked().isPresent());
    EXPECT_FALSE(model->openInterval().has_value());
}

TEST_F(SimulatedDayTest, MidnightEndsTheDayAndStartsTheNext)
{
    clock.set(at(23, 50));
    bringToFront(browser);
    build().start();
    work(20 * 60); // past midnight, never idle

    const QList<WorkSessionRecord> before = storedSessions(0);
    ASSERT_EQ(before.size(), 1);
    EXPECT_EQ(reasonOf(before[0]), u"day_change"_s);
    EXPECT_EQ(before[0].endedAt, at(23, 59, 49)); // the last input before midnight

    const QList<WorkSessionRecord> after = storedSessions(1);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(reasonOf(after[0]), u"open"_s);
    EXPECT_EQ(model->today.untracked(), day(1));

    // Each day is credited with its own seconds; the interval opened before midnight runs on.
    const QString id = browser.bundleIdentifier.value();
    EXPECT_EQ(storedSeconds(id, 0), 590);
    EXPECT_EQ(storedSeconds(id, 1), 610);
    ASSERT_EQ(model->usage.untracked().size(), 1);
    EXPECT_EQ(model->usage.untracked()[0].day, day(1).key());
    const QList<AppInterval> intervals = storedIntervals(1);
    ASSERT_EQ(intervals.size(), 1);
    EXPECT_EQ(intervals[0].day, day(0).key());
    EXPECT_EQ(intervals[0].end, at(0, 10, 0, 1));

    const QList<Peek> peeks = shownPeeks();
    ASSERT_EQ(peeks.size(), 2);
    EXPECT_TRUE(peeks[0].is<Peek::Greeting>());
    ASSERT_TRUE(peeks[1].is<Peek::Greeting>()) << "the new day is greeted";
    EXPECT_TRUE(std::get<Peek::Greeting>(peeks[1].kind).text.startsWith(u"Good morning."_s));
}

// Today's statistics, usage and notifications are read off the tick. Until a read is in, the
// statistics follow the live session; a read asked for before midnight that comes in after it is of
// another day, and midnight counts the new day's notifications.
TEST_F(SimulatedDayTest, TodaysFiguresFollowTheLiveSessionAndTheirOwnDay)
{
    clock.set(at(23, 50));
    bringToFront(editor);
    build().start();
    CapturedBanner banner;
    banner.summary = u"Mail, Lunch?"_s;
    banner.title = u"Lunch?"_s;
    model->notificationShown(banner);
    work(9 * 60 + 50); // 23:59:50
    EXPECT_EQ(model->notificationsToday.untracked(), 1);
    ASSERT_TRUE(model->latestNotification.untracked());
    EXPECT_EQ(model->latestNotification.untracked()->title, u"Lunch?"_s);

    clock.advance(5);
    model->tick();
    ASSERT_TRUE(model->dayReadsUnderWay() > 0);
    EXPECT_EQ(
        model->dayStats.untracked().totalActiveSeconds, model->tracker.untracked().current()->wholeActiveSeconds());

    // The switch asks for the day's usage; past midnight the user is away and nothing is credited.
    bringToFront(browser);
    clock.advance(10);
    platform.idleTime.seconds = 600;
    model->tick();
    settleDayReads();
    EXPECT_EQ(model->today.untracked(), day(1));
    EXPECT_TRUE(model->usage.untracked().isEmpty());
    EXPECT_EQ(model->dayStats.untracked().totalActiveSeconds, 0);
    EXPECT_EQ(model->notificationsToday.untracked(), 0);
    EXPECT_FALSE(model->latestNotification.untracked());
    EXPECT_GT(storedSeconds(editor.bundleIdentifier.value(), 0), 0) << "the day before has usage to show";
}

TEST_F(SimulatedDayTest, QuitSleepAndLockEndTheSessionWithTheirReason)
{
    struct Case {
        const char* reason;
        std::function<void()> happen;
    };
    const Case cases[] = {
        {"quit", [this] { model->stop(); }},
        {"sleep", [this] { emit platform.systemEvents.willSleep(); }},
        {"locked", [this] { emit platform.systemEvents.sessionLocked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        eraseStore();
        clock.set(at(14, 0));
        bringToFront(editor);
        build().start();
        work(5 * 60);
        clock.advance(4);
        c.happen();

        const QList<WorkSessionRecord> sessions = storedSessions();
        ASSERT_EQ(sessions.size(), 1);
        EXPECT_EQ(sessions[0].endReason, QString::fromUtf8(c.reason));
        EXPECT_EQ(sessions[0].endedAt, at(14, 5, 4));
        // The last seconds are credited and the interval ends right then.
        EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), 5 * 60 + 4);
        ASSERT_EQ(storedIntervals().size(), 1);
        EXPECT_EQ(storedIntervals()[0].end, at(14, 5, 4));
        EXPECT_FALSE(model->tracker.untracked().isPresent());
        EXPECT_FALSE(model->nudgePending.untracked());
        shownPeeks();
    }
}

TEST_F(SimulatedDayTest, RestartingShortlyAfterQuittingResumesTheSession)
{
    bringToFront(editor);
    build().start();
    work(20 * 60);
    const QString id = model->tracker.untracked().current()->id;

    restart(120);
    ASSERT_TRUE(model->tracker.untracked().isPresent());
    EXPECT_EQ(model->tracker.untracked().current()->id, id);
    work(60);

    const QList<WorkSessionRecord> sessions = storedSessions();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_EQ(sessions[0].endedAt, std::nullopt) << "the resumed row is open again";
    // Greeted once in the morning, not again after the restart.
    const QList<Peek> peeks = shownPeeks();
    ASSERT_EQ(peeks.size(), 1);
    EXPECT_TRUE(peeks[0].is<Peek::Greeting>());

    // Long after quitting, the first tick starts a new session and welcomes the user back.
    restart(3600);
    const QList<Peek> later = shownPeeks();
    ASSERT_EQ(later.size(), 1);
    EXPECT_TRUE(later[0].is<Peek::WelcomeBack>());
    EXPECT_EQ(storedSessions().size(), 2);
}

TEST_F(SimulatedDayTest, ASessionLeftOpenByACrashIsClosedAtTheNextStart)
{
    bringToFront(editor);
    build().start();
    work(10 * 60);
    dropModel(); // no stop(): the process died
    clock.advance(3600);
    build().start();

    const QList<WorkSessionRecord> sessions = storedSessions();
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_TRUE(sessions[0].endedAt.has_value());
    EXPECT_FALSE(sessions[1].endedAt.has_value());
}

TEST_F(SimulatedDayTest, TheAwayThresholdEndsTheSessionAtTheLastInput)
{
    struct Case {
        double idle;
        bool stillWorking;
    };
    for (const Case c : {Case {299, true}, Case {300, false}}) {
        SCOPED_TRACE(c.idle);
        eraseStore();
        clock.set(at(9, 0));
        bringToFront(editor);
        build().start();
        work(60);
        const qint64 credited = storedSeconds(editor.bundleIdentifier.value());

        clock.advance(10);
        platform.idleTime.seconds = c.idle;
        model->tick();

        EXPECT_EQ(model->tracker.untracked().isPresent(), c.stillWorking);
        if (c.stillWorking) {
            EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), credited + 10);
            continue;
        }
        const QList<WorkSessionRecord> sessions = storedSessions();
        ASSERT_EQ(sessions.size(), 1);
        EXPECT_EQ(sessions[0].endReason, u"away"_s);
        EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), credited) << "nothing credited";
        EXPECT_FALSE(model->openInterval().has_value());
    }
}

TEST_F(SimulatedDayTest, AnAwayThresholdOfNoTimeStillTracks)
{
    // Taken as one minute: the user is away after a minute without input.
    for (const qint64 minutes : {qint64(0), qint64(-5), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(minutes);
        eraseStore();
        build();
        model->updateSettings([&](AppSettings& s) { s.awayMinutes = minutes; });
        model->start();
        work(60);
        EXPECT_TRUE(model->tracker.untracked().isPresent());
        ASSERT_EQ(storedSessions().size(), 1);
        EXPECT_GE(storedSessions()[0].activeSeconds, 50);
        platform.idleTime.seconds = 60;
        clock.advance(10);
        model->tick();
        EXPECT_FALSE(model->tracker.untracked().isPresent());
    }
}

TEST_F(SimulatedDayTest, IdleReadingsThatAreNoTimeCountAsActive)
{
    build().start();
    for (const double reading : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(reading);
        clock.advance(10);
        platform.idleTime.seconds = reading;
        model->tick();
        EXPECT_EQ(model->idleSeconds.untracked(), 0);
        EXPECT_TRUE(model->tracker.untracked().isPresent());
    }
}

TEST_F(SimulatedDayTest, EveryTickStoresTheOpenSessionsCredit)
{
    build().start();
    for (const qint64 stored : {10, 20, 30, 40}) {
        clock.advance(10);
        platform.idleTime.seconds = 0;
        model->tick();
        ASSERT_EQ(storedSessions().size(), 1);
        EXPECT_EQ(storedSessions()[0].activeSeconds, stored);
    }
}

TEST_F(SimulatedDayTest, ACrashLosesAtMostTheCurrentTick)
{
    // Runs shorter and longer than a checkpoint would be, each ended by a crash and each resumed.
    bringToFront(editor);
    for (const double run : {25.0, 45.0, 95.0}) {
        SCOPED_TRACE(run);
        build().start();
        work(run);
        clock.advance(9); // the tick that never came
        dropModel(); // no stop(): the process died
        clock.advance(20);
    }
    build().start();

    qint64 sessionSeconds = 0;
    for (const WorkSessionRecord& session : storedSessions())
        sessionSeconds += session.activeSeconds;
    double intervalSeconds = 0;
    for (const AppInterval& interval : storedIntervals())
        intervalSeconds += secondsBetween(interval.start, interval.end);
    EXPECT_GE(intervalSeconds, 150);
    EXPECT_NEAR(double(sessionSeconds), intervalSeconds, 10);
    EXPECT_NEAR(double(storedSeconds(editor.bundleIdentifier.value())), intervalSeconds, 10);
}

TEST_F(SimulatedDayTest, WithoutPeeksTheDayIsStillRecorded)
{
    build();
    model->updateSettings([](AppSettings& s) { s.showPeeks = false; });
    model->start();
    work(60);
    leave(600);
    work(60);
    EXPECT_TRUE(shownPeeks().isEmpty());
    EXPECT_EQ(storedSessions().size(), 2);
}

TEST_F(SimulatedDayTest, SwitchingApplicationsCreditsOnlyTheTimeThatPassed)
{
    bringToFront(editor);
    build().start();
    work(10);
    // Ten switches two seconds apart between ticks.
    for (int i = 0; i < 10; ++i) {
        clock.advance(2);
        bringToFront(i % 2 == 0 ? browser : editor);
    }
    const qint64 total
        = storedSeconds(editor.bundleIdentifier.value()) + storedSeconds(browser.bundleIdentifier.value());
    EXPECT_EQ(total, 10 + 20);
    EXPECT_EQ(storedIntervals().size(), 11);
}

TEST_F(SimulatedDayTest, ActivationsAreCountedAndOwnWindowsAreNot)
{
    build().start();
    leave(400); // no session
    bringToFront(editor);
    settleDayReads();
    EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), 0);
    EXPECT_TRUE(storedIntervals().isEmpty()) << "no session, no interval";
    ASSERT_EQ(model->usage.untracked().size(), 1);
    EXPECT_EQ(model->usage.untracked()[0].activations, 1);

    work(60);
    const qint64 editorSeconds = storedSeconds(editor.bundleIdentifier.value());
    clock.advance(5);
    bringToFront(platform.workspace.current); // this application's own window
    settleDayReads();
    EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), editorSeconds + 5);
    EXPECT_FALSE(model->openInterval().has_value());
    EXPECT_EQ(model->usage.untracked().size(), 1) << "nothing counted for this application";

    platform.workspace.launch(browser);
    waitForWrites();
    const QList<AppUsageRecord> usage = ActivityStore(*db).usage(day());
    const auto launched = std::find_if(
        usage.begin(), usage.end(), [&](const AppUsageRecord& r) { return r.bundleId == browser.bundleIdentifier; });
    ASSERT_NE(launched, usage.end());
    EXPECT_EQ(launched->launches, 1);
    EXPECT_EQ(launched->activations, 0);
}

// Time with no application the model can name in front is unknown: the application before it is
// credited up to the switch, and nothing is stored for the time after.
TEST_F(SimulatedDayTest, TimeWithNoNamedApplicationInFrontIsCountedForNobody)
{
    struct Case {
        const char* name;
        std::function<void(platform::FakeWorkspace&)> leaveTheEditor;
    };
    const Case cases[] {
        {"no window in front", [](platform::FakeWorkspace& workspace) { workspace.deactivate(); }},
        {"a window that names nothing",
            [](platform::FakeWorkspace& workspace) {
                workspace.activate({0, std::nullopt, std::nullopt, std::nullopt, true});
            }},
        {"a window of this process under another name",
            [](platform::FakeWorkspace& workspace) {
                workspace.activate(
                    {getpid(), QStringLiteral("tavrin-notch"), QStringLiteral("Tavrin"), std::nullopt, true});
            }},
    };
    const QTemporaryDir databases;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A day of its own; the model starts with the editor in front.
        db = DatabaseManager::open(databases.filePath(QString::fromLatin1(c.name) + QStringLiteral(".sqlite")));
        bringToFront(editor);
        build().start();
        work(60);
        const qint64 editorSeconds = storedSeconds(editor.bundleIdentifier.value());
        clock.advance(4);
        c.leaveTheEditor(platform.workspace);
        EXPECT_EQ(storedSeconds(editor.bundleIdentifier.value()), editorSeconds + 4);
        EXPECT_FALSE(model->openInterval());

        work(120);
        waitForWrites();
        const QList<AppUsageRecord> usage = ActivityStore(*db).usage(day());
        ASSERT_EQ(usage.size(), 1) << "only the editor has a row";
        EXPECT_EQ(usage.first().foregroundSeconds, editorSeconds + 4);
        const QList<AppInterval> intervals = storedIntervals();
        ASSERT_EQ(intervals.size(), 1);
        EXPECT_EQ(intervals.first().bundleId, editor.bundleIdentifier.value());

        bringToFront(editor);
        work(30);
        EXPECT_EQ(storedIntervals().size(), 2) << "the editor's time counts again";
        model->stop();
        dropModel(); // before its database goes
        platform.workspace.deactivate();
    }
}

// An activation that never reached the model (it came while start-up was still connecting, say)
// is caught by the next tick: no front application's time goes unrecorded.
TEST_F(SimulatedDayTest, AnUnannouncedActivationIsFollowedAtTheNextTick)
{
    bringToFront(editor);
    build().start();
    work(60);
    {
        const QSignalBlocker unheard(platform.workspace);
        bringToFront(browser);
    }
    work(30);
    const QList<AppInterval> intervals = storedIntervals();
    ASSERT_EQ(intervals.size(), 2);
    EXPECT_EQ(intervals.last().bundleId, browser.bundleIdentifier.value());
    EXPECT_GT(storedSeconds(browser.bundleIdentifier.value()), 0);

    {
        const QSignalBlocker unheard(platform.workspace);
        platform.workspace.deactivate();
    }
    work(10);
    EXPECT_FALSE(model->openInterval()) << "nothing in front: nothing is lengthened";
}
