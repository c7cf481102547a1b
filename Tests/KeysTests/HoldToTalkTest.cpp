// The talk key hook driven by key presses on a real X server.
#include "Support/EventLoop.h"
#include "FakeKeyboard.h"

#include "Ostrel/Features/Keys/HoldToTalk.h"
#include "Platform/Linux/X11KeyEventSource.h"
#include "Platform/Linux/XTestSyntheticKeys.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <X11/keysym.h>

using ostrel::HoldToTalk;
using ostrel::TalkKey;

namespace {

class HoldToTalkTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.isAvailable());
        hook.onPress = [this] { calls << QStringLiteral("press"); };
        hook.onCancel = [this] { calls << QStringLiteral("cancel"); };
        hook.onBegin = [this] { calls << QStringLiteral("begin"); };
        hook.onEnd = [this] { calls << QStringLiteral("end"); };
        QObject::connect(&source, &platform::KeyEventSource::keyEvent, [this] { ++seen; });
        hook.key = TalkKey::rightCommand;
        hook.start();
        ASSERT_TRUE(hook.isListening());
    }

    bool callsAre(const QStringList& expected)
    {
        return waitUntil([&] { return calls.size() >= expected.size(); }) && calls == expected;
    }

    // Presses that race the hold time use a long one; holds use a short one.
    static constexpr double longHold = 5;
    static constexpr double shortHold = 0.15;

    platform::X11KeyEventSource source;
    HoldToTalk hook {source};
    FakeKeyboard keyboard;
    QStringList calls;
    int seen = 0;
};

TEST_F(HoldToTalkTest, AHoldTalksAndATapOrShortcutCancels)
{
    struct Step {
        bool down;
        quint32 keysym;
    };
    const struct {
        const char* name;
        TalkKey key;
        double hold;
        QList<Step> steps;
        QStringList calls;
    } cases[] = {
        {"hold", TalkKey::rightCommand, shortHold, {{true, XK_Control_R}}, {"press", "begin"}},
        {"tap", TalkKey::rightCommand, longHold, {{true, XK_Control_R}, {false, XK_Control_R}}, {"press", "cancel"}},
        {"shortcut", TalkKey::rightCommand, longHold,
            {{true, XK_Control_R}, {true, XK_c}, {false, XK_c}, {false, XK_Control_R}}, {"press", "cancel"}},
        {"right Ctrl is another key for Ctrl", TalkKey::control, longHold,
            {{true, XK_Control_L}, {true, XK_Control_R}, {false, XK_Control_R}, {false, XK_Control_L}},
            {"press", "cancel"}},
        {"right Alt", TalkKey::rightOption, longHold,
            {{true, XK_Alt_R}, {true, XK_Shift_L}, {false, XK_Shift_L}, {false, XK_Alt_R}}, {"press", "cancel"}},
        // Layouts that make Right Alt AltGr send the third-level shift for it.
        {"right Alt as AltGr", TalkKey::rightOption, shortHold, {{true, XK_ISO_Level3_Shift}}, {"press", "begin"}},
        {"a tap of AltGr", TalkKey::rightOption, longHold, {{true, XK_ISO_Level3_Shift}, {false, XK_ISO_Level3_Shift}},
            {"press", "cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        hook.key = c.key;
        hook.holdSeconds = c.hold;
        for (const Step& step : c.steps) {
            if (step.down)
                keyboard.down(step.keysym);
            else
                keyboard.up(step.keysym);
            // Each callback so far has arrived before the next key goes.
            if (&step == &c.steps.front()) {
                ASSERT_TRUE(callsAre({"press"}));
            }
        }
        ASSERT_TRUE(callsAre(c.calls)) << calls.join(u' ').toStdString();
        // Let go of whatever is still down, ending a talk.
        for (const Step& step : c.steps)
            keyboard.up(step.keysym);
        if (calls.contains(QStringLiteral("begin"))) {
            ASSERT_TRUE(callsAre(c.calls + QStringList {"end"})) << calls.join(u' ').toStdString();
        }
    }
}

TEST_F(HoldToTalkTest, TypingWhileTalkingNeitherEndsNorCancels)
{
    hook.holdSeconds = shortHold;
    keyboard.down(XK_Control_R);
    ASSERT_TRUE(callsAre({"press", "begin"}));
    keyboard.down(XK_x);
    keyboard.up(XK_x);
    // The left Ctrl keeps the modifier held: letting go of right Ctrl then is no release.
    keyboard.down(XK_Control_L);
    keyboard.up(XK_Control_R);
    keyboard.down(XK_Control_R);
    keyboard.up(XK_Control_L);
    EXPECT_EQ(calls, (QStringList {"press", "begin"}));
    keyboard.up(XK_Control_R);
    EXPECT_TRUE(callsAre({"press", "begin", "end"})) << calls.join(u' ').toStdString();
}

TEST_F(HoldToTalkTest, KeysThisProcessSendsAreNotSeen)
{
    hook.holdSeconds = 1;
    keyboard.down(XK_Control_R);
    ASSERT_TRUE(callsAre({"press"}));
    // A shortcut we press lets go of the held Ctrl and holds it again around it.
    platform::XTestSyntheticKeys ours;
    ASSERT_TRUE(ours.press(XK_a, Qt::ShiftModifier));
    ASSERT_TRUE(callsAre({"press", "begin"})) << calls.join(u' ').toStdString();
    keyboard.up(XK_Control_R);
    EXPECT_TRUE(callsAre({"press", "begin", "end"}));
}

TEST_F(HoldToTalkTest, AReleaseLostWhileNotListeningNeverLeavesTheMicrophoneOpen)
{
    // Talking, then the release happens while the hook is stopped: listening again ends the talk.
    hook.holdSeconds = shortHold;
    keyboard.down(XK_Control_R);
    ASSERT_TRUE(callsAre({"press", "begin"}));
    hook.stop();
    keyboard.up(XK_Control_R);
    runFor(50);
    EXPECT_EQ(calls, (QStringList {"press", "begin"}));
    hook.start();
    EXPECT_TRUE(callsAre({"press", "begin", "end"}));

    // Waiting, then the release goes unseen: the begin step finds the key up and cancels.
    calls.clear();
    hook.holdSeconds = 0.4;
    keyboard.down(XK_Control_R);
    ASSERT_TRUE(callsAre({"press"}));
    hook.stop();
    keyboard.up(XK_Control_R);
    hook.start();
    EXPECT_TRUE(callsAre({"press", "cancel"}));
}

TEST_F(HoldToTalkTest, OffAndFnIgnoreEveryKey)
{
    for (TalkKey key : {TalkKey::off, TalkKey::fn}) {
        hook.key = key;
        hook.holdSeconds = shortHold;
        const int before = seen;
        for (quint32 keysym : {XK_Control_R, XK_Control_L, XK_Alt_R}) {
            keyboard.down(keysym);
            keyboard.up(keysym);
        }
        ASSERT_TRUE(waitUntil([&] { return seen == before + 6; }));
    }
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u' ').toStdString();
    hook.key = TalkKey::rightCommand;
    hook.holdSeconds = longHold;
    keyboard.down(XK_Control_R);
    ASSERT_TRUE(callsAre({"press"}));
    keyboard.up(XK_Control_R);
    EXPECT_TRUE(callsAre({"press", "cancel"})) << calls.join(u' ').toStdString();
}

} // namespace
