// The countdown: start, extend, stop, the minute pulses and the end, and its restore after a restart.
#include "ModelFixture.h"

#include "Support/EventLoop.h"

using namespace ostrel;
using namespace modeltest;
using namespace Qt::StringLiterals;

namespace {

class CountdownTest : public ModelTest {
protected:
    CountdownTest() { build(); }

    // Seconds in one-second ticker steps; the texts of the pulses and messages that showed.
    QStringList run(int seconds)
    {
        QStringList texts;
        for (int i = 0; i < seconds; ++i) {
            clock.advance(1);
            model->countdownTick();
            if (notchTakesPeeks)
                texts << peekTexts();
        }
        return texts;
    }

    QStringList peekTexts()
    {
        QStringList texts;
        for (const Peek& peek : shownPeeks()) {
            if (const auto* pulse = std::get_if<Peek::Pulse>(&peek.kind))
                texts << pulse->text;
            else if (const auto* done = std::get_if<Peek::TimerDone>(&peek.kind))
                texts << u"done: "_s + done->label;
        }
        return texts;
    }

    std::optional<QJsonValue> stored() { return model->settingsStore().json(u"countdown_timer"_s); }
};

} // namespace

TEST_F(CountdownTest, AFiveMinuteCountdownPulsesEachMinuteAndRingsAtTheEnd)
{
    model->startTimer(5);
    EXPECT_EQ(model->timer.untracked(), CountdownTimer(u"5 min timer"_s, at(9, 0), at(9, 5)));
    EXPECT_EQ(stored(), model->timer.untracked()->toJson());
    EXPECT_EQ(peekTexts(), QStringList {u"5 min timer started"_s});

    const QStringList expected {
        u"4 minutes left"_s, u"3 minutes left"_s, u"2 minutes left"_s, u"1 minute left"_s, u"done: 5 min timer"_s};
    EXPECT_EQ(run(5 * 60), expected);
    EXPECT_EQ(platform.systemSound.played, QStringList {u"Glass"_s});
    EXPECT_EQ(model->timer.untracked(), std::nullopt);
    EXPECT_EQ(stored(), std::nullopt);

    EXPECT_TRUE(run(120).isEmpty()) << "the ticker stopped";
}

TEST_F(CountdownTest, ExtendingMovesTheEndWithoutAPeek)
{
    model->startTimer(5);
    run(3 * 60); // 2 minutes left
    peekTexts();
    model->extendTimer(5);
    EXPECT_EQ(model->timer.untracked()->endsAt, at(9, 10));
    EXPECT_EQ(model->timer.untracked()->label, u"5 min timer"_s);
    EXPECT_EQ(stored(), model->timer.untracked()->toJson());
    EXPECT_TRUE(peekTexts().isEmpty());
    // 7 minutes left: the first tick only takes note, the next pulse comes at 6.
    EXPECT_EQ(run(61), QStringList {u"6 minutes left"_s});
}

TEST_F(CountdownTest, ExtendingWithoutACountdownStartsOne)
{
    model->extendTimer(5);
    EXPECT_EQ(model->timer.untracked(), CountdownTimer(u"5 min timer"_s, at(9, 0), at(9, 5)));
    EXPECT_EQ(peekTexts(), QStringList {u"5 min timer started"_s});
}

TEST_F(CountdownTest, StartingReplacesTheRunningCountdown)
{
    model->startTimer(5);
    run(30);
    model->startTimer(25);
    EXPECT_EQ(model->timer.untracked(), CountdownTimer(u"25 min timer"_s, at(9, 0, 30), at(9, 25, 30)));
    EXPECT_EQ(run(25 * 60).last(), u"done: 25 min timer"_s);
    EXPECT_EQ(platform.systemSound.played.size(), 1) << "one countdown, one ring";
}

TEST_F(CountdownTest, StoppingEndsWithoutAMessage)
{
    model->startTimer(5);
    peekTexts();
    model->stopTimer();
    EXPECT_EQ(model->timer.untracked(), std::nullopt);
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_TRUE(run(6 * 60).isEmpty());
    EXPECT_TRUE(platform.systemSound.played.isEmpty());
}

TEST_F(CountdownTest, UnderAMinuteThereIsNothingToStart)
{
    for (const qint64 minutes : {0, -5}) {
        model->startTimer(minutes);
        EXPECT_EQ(model->timer.untracked(), std::nullopt);
        EXPECT_TRUE(peekTexts().isEmpty());
        EXPECT_TRUE(platform.systemSound.played.isEmpty());
    }
}

TEST_F(CountdownTest, PulsesGiveWayToThePrompterAndToOtherPeeksButTheEndDoesNot)
{
    model->startTimer(3);
    peekTexts();
    model->prompterActive = true;
    EXPECT_TRUE(run(61).isEmpty());

    model->prompterActive = false;
    notchTakesPeeks = false;
    model->peek = Peek {Peek::Message {u"Busy"_s, u"info"_s}};
    run(60); // the drop to 1 minute finds the notch busy
    EXPECT_EQ(peekTexts(), QStringList());

    model->prompterActive = true;
    notchTakesPeeks = true;
    EXPECT_EQ(run(60), QStringList {u"done: 3 min timer"_s});
}

TEST_F(CountdownTest, ARunningCountdownSurvivesARestart)
{
    model->start();
    model->startTimer(2);
    shownPeeks();
    restart(60); // one minute left

    EXPECT_EQ(model->timer.untracked(), CountdownTimer(u"2 min timer"_s, at(9, 0), at(9, 2)));
    // The restored ticker runs by itself on the event loop.
    clock.advance(61);
    ASSERT_TRUE(waitUntil([&] { return !model->timer.untracked().has_value(); }, 5000));
    EXPECT_EQ(model->peek.untracked(), Peek {Peek::TimerDone {u"2 min timer"_s}});
    EXPECT_EQ(platform.systemSound.played, QStringList {u"Glass"_s});
}

TEST_F(CountdownTest, ACountdownThatEndedWhileQuitIsLetGo)
{
    model->start();
    model->startTimer(5);
    shownPeeks();
    restart(3600);

    EXPECT_EQ(model->timer.untracked(), std::nullopt);
    EXPECT_FALSE(peekTexts().contains(u"done: 5 min timer"_s));
    runFor(1500);
    EXPECT_TRUE(platform.systemSound.played.isEmpty());
    EXPECT_NE(stored(), std::nullopt) << "left stored until the next countdown writes it";
}
