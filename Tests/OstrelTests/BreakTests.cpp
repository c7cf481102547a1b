// Break nudges and their answers, milestone pulses, the daily recap and the greeting.
#include "ModelFixture.h"

#include "OstrelCore/Tracking/ActivityStore.h"

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

class BreakTest : public ModelTest {
protected:
    // A started model whose session has run `minutes` with the break due after `threshold`.
    void workFor(qint64 minutes, qint64 threshold = 90)
    {
        build();
        model->updateSettings([threshold](AppSettings& s) { s.breakAfterMinutes = threshold; });
        model->start();
        work(double(minutes) * 60);
    }

    QStringList pulseTexts()
    {
        QStringList texts;
        for (const Peek& peek : shownPeeks()) {
            if (peek.is<Peek::Pulse>())
                texts << std::get<Peek::Pulse>(peek.kind).text;
        }
        return texts;
    }
};

} // namespace

TEST_F(BreakTest, TakingABreakSnoozesByTheAwayThreshold)
{
    struct Case {
        qint64 awayMinutes;
        qint64 snoozeMinutes;
    };
    for (const Case c : {Case {3, 15}, Case {10, 30}}) {
        SCOPED_TRACE(c.awayMinutes);
        workFor(1);
        model->updateSettings([&](AppSettings& s) { s.awayMinutes = c.awayMinutes; });
        model->takingBreak();
        EXPECT_EQ(model->breakState().snoozedUntil, clock.now().addSecs(c.snoozeMinutes * 60));
        EXPECT_EQ(model->peek.untracked(), Peek {Peek::BreakStarted {}});
        EXPECT_EQ(AppModel(*db, clock, platform.services(), secrets, dialogs).breakState(), model->breakState())
            << "saved for the next run";
        shownPeeks();
    }
}

TEST_F(BreakTest, TakingABreakWithoutASessionOnlyShowsTheBreak)
{
    build().start();
    leave(400);
    model->nudgePending = true;
    model->takingBreak();
    EXPECT_FALSE(model->nudgePending.untracked());
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::BreakStarted {}});
    EXPECT_EQ(model->breakState(), BreakAdvisor::State {});
    EXPECT_EQ(model->settingsStore().json(u"break_state"_s), std::nullopt);
}

TEST_F(BreakTest, SnoozingDismissesWhateverShows)
{
    workFor(1);
    model->nudgePending = true;
    model->peek = Peek {Peek::Message {u"Hello"_s, u"hand.wave"_s}};
    model->snoozeBreak();
    EXPECT_FALSE(model->nudgePending.untracked());
    EXPECT_EQ(model->peek.untracked(), std::nullopt);
    EXPECT_EQ(model->breakState().snoozedUntil, clock.now().addSecs(20 * 60));
}

TEST_F(BreakTest, TheNudgeWaitsWhileFullScreenOrPresenting)
{
    bringToFront(editor);
    workFor(89);
    platform.workspace.fullscreen.insert(editor.processIdentifier);
    work(120);
    EXPECT_FALSE(model->nudgePending.untracked());

    platform.workspace.fullscreen.clear();
    model->prompterActive = true;
    work(60);
    EXPECT_FALSE(model->nudgePending.untracked());

    model->prompterActive = false;
    work(10);
    EXPECT_TRUE(model->nudgePending.untracked());
    EXPECT_EQ(model->breakState().nudges, 1);
    const QList<Peek> peeks = shownPeeks();
    ASSERT_FALSE(peeks.isEmpty());
    EXPECT_TRUE(peeks.last().is<Peek::BreakNudge>());
}

TEST_F(BreakTest, AMilestoneThatFindsTheNotchBusyIsSkipped)
{
    workFor(0, 30);
    notchTakesPeeks = false;
    model->peek = Peek {Peek::Message {u"Busy"_s, u"info"_s}};
    work(15 * 60); // the 15-minute milestone falls while the message shows
    model->peek = std::nullopt;
    work(5 * 60);
    EXPECT_EQ(
        shownPeeks(), (QList<Peek> {Peek {Peek::Pulse {u"Break in 10m \u00b7 20m working"_s, u"cup.and.saucer"_s}}}));

    // A new session re-arms every milestone.
    notchTakesPeeks = true;
    leave(600);
    work(15 * 60 + 10);
    EXPECT_EQ(pulseTexts(), QStringList {u"Break in 15m \u00b7 15m working"_s});
}

TEST_F(BreakTest, MilestonesNeedTheLiveNotchButNudgesDoNot)
{
    build();
    model->updateSettings([](AppSettings& s) {
        s.liveNotch = false;
        s.breakAfterMinutes = 20;
    });
    model->start();
    shownPeeks();
    work(20 * 60);
    const QList<Peek> peeks = shownPeeks();
    EXPECT_EQ(peeks, (QList<Peek> {Peek {Peek::BreakNudge {20 * 60}}}));
}

TEST_F(BreakTest, ALateCheckSkipsToTheNearestMilestone)
{
    workFor(0, 30);
    shownPeeks();
    // Kept from the checks for 26 minutes of work (full screen), then back.
    platform.workspace.activate(editor);
    platform.workspace.fullscreen.insert(editor.processIdentifier);
    work(26 * 60);
    platform.workspace.fullscreen.clear();
    work(10);
    EXPECT_EQ(pulseTexts(), QStringList {u"Break in 5m \u00b7 26m working"_s});
}

TEST_F(BreakTest, TheDailyRecapShowsOncePerDayAfterEnoughWork)
{
    struct Case {
        qint64 storedSeconds;
        bool shown;
    };
    for (const Case c : {Case {1799, false}, Case {1800, true}}) {
        SCOPED_TRACE(c.storedSeconds);
        eraseStore();
        // A morning session already stored, and the recap minute (18:00) passed.
        ActivityStore store(*db);
        const WorkTracker::Session morning {
            u"SESSION-%1"_s.arg(c.storedSeconds), day().key(), at(8, 0), at(9, 0), double(c.storedSeconds)};
        store.save(morning);
        store.end(morning, at(9, 0), WorkTracker::EndReason::away);
        clock.set(at(18, 5));
        build();
        // No welcome-back peek in the way: the first tick decides, before the new session adds a second.
        model->updateSettings([](AppSettings& s) { s.showPeeks = false; });
        model->start();
        settleDayReads();
        EXPECT_EQ(model->peek.untracked() == Peek {Peek::DailyRecap {}}, c.shown);
        shownPeeks();
        if (!c.shown)
            continue;
        EXPECT_EQ(model->lastRecapDay(), day());
        ASSERT_TRUE(model->rewindSummary.untracked().has_value()) << "the card shows the day's story";

        work(600);
        EXPECT_FALSE(shownPeeks().contains(Peek {Peek::DailyRecap {}})) << "once a day";
        restart(60);
        work(600);
        EXPECT_FALSE(shownPeeks().contains(Peek {Peek::DailyRecap {}})) << "once a day, across a restart";
    }
}

TEST_F(BreakTest, TheDailyRecapWaitsForTheNudgeThePrompterAndOtherPeeks)
{
    clock.set(at(17, 30));
    build();
    model->updateSettings([](AppSettings& s) {
        s.dailyRecapMinute = 18 * 60;
        s.breakAfterMinutes = 30;
    });
    model->start();
    work(30 * 60); // 18:00: the nudge comes first and blocks the recap
    ASSERT_TRUE(model->nudgePending.untracked());
    EXPECT_FALSE(shownPeeks().contains(Peek {Peek::DailyRecap {}}));

    model->snoozeBreak();
    model->prompterActive = true;
    work(60);
    model->prompterActive = false;
    notchTakesPeeks = false;
    model->peek = Peek {Peek::Message {u"Busy"_s, u"info"_s}};
    work(60);
    EXPECT_FALSE(shownPeeks().contains(Peek {Peek::DailyRecap {}}));

    work(10);
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::DailyRecap {}}) << "the first tick that meets every condition";
}

TEST_F(BreakTest, TheGreetingFollowsTheTimeOfDayAndTheName)
{
    struct Case {
        int hour;
        int minute;
        const char* name;
        const char* greeting;
    };
    const Case cases[] = {
        {11, 59, "Ada Lovelace", "Good morning, Ada."},
        {12, 0, "Ada", "Good afternoon, Ada."},
        {16, 59, "", "Good afternoon."},
        {17, 0, "   ", "Good evening."},
        {0, 0, "", "Good morning."},
    };
    build();
    for (const Case& c : cases) {
        clock.set(at(c.hour, c.minute));
        model->updateSettings([&](AppSettings& s) { s.userName = QString::fromUtf8(c.name); });
        EXPECT_EQ(model->greeting(), QString::fromUtf8(c.greeting));
    }
}
