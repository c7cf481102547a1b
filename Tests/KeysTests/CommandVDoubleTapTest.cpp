// The double Ctrl+V watched on a real X server, with the user's presses and our own pastes.
#include "Support/EventLoop.h"
#include "FakeKeyboard.h"

#include "Ostrel/Features/Keys/CommandVDoubleTap.h"
#include "Platform/Linux/X11KeyEventSource.h"
#include "Platform/Linux/XTestSyntheticKeys.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>

using ostrel::CommandVDoubleTap;
using platform::KeyEvent;

namespace {

class CommandVDoubleTapTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.isAvailable());
        QObject::connect(&source, &platform::KeyEventSource::keyEvent, [this](const KeyEvent& event) {
            if (event.kind == KeyEvent::Kind::Press && event.keysym == XK_v)
                ++vPresses;
        });
        watcher.start();
        ASSERT_TRUE(watcher.isListening());
    }

    void press(Qt::KeyboardModifiers modifiers)
    {
        const int seen = vPresses;
        QList<quint32> held;
        if (modifiers & Qt::ControlModifier)
            held << XK_Control_L;
        if (modifiers & Qt::ShiftModifier)
            held << XK_Shift_L;
        for (quint32 key : held)
            keyboard.down(key);
        keyboard.down(XK_v);
        keyboard.up(XK_v);
        for (quint32 key : held)
            keyboard.up(key);
        ASSERT_TRUE(waitUntil([&] { return vPresses == seen + 1; }));
    }

    // Every queued action has run once the loop has turned after the last press was seen.
    int doubleTapsSoFar()
    {
        runFor(10);
        return doubleTaps;
    }

    platform::X11KeyEventSource source;
    int doubleTaps = 0;
    CommandVDoubleTap watcher {source, [this] { ++doubleTaps; }};
    FakeKeyboard keyboard;
    int vPresses = 0;
};

TEST_F(CommandVDoubleTapTest, TwoQuickPressesRunTheActionOnceAndAThirdStartsAfresh)
{
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 0);
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 1);
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 1);
}

TEST_F(CommandVDoubleTapTest, OtherChordsOfVResetButOtherKeysDoNot)
{
    press(Qt::ControlModifier);
    press(Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 0);

    keyboard.down(XK_x);
    keyboard.up(XK_x);
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 1);
}

TEST_F(CommandVDoubleTapTest, OurOwnPastesNeitherCountNorReset)
{
    platform::XTestSyntheticKeys ours;
    press(Qt::ControlModifier);
    const int seen = vPresses;
    ASSERT_TRUE(ours.pressPaste());
    ASSERT_TRUE(waitUntil([&] { return vPresses == seen + 1; }));
    EXPECT_EQ(doubleTapsSoFar(), 0);
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 1);
}

TEST_F(CommandVDoubleTapTest, AStoppedWatcherSeesNothing)
{
    watcher.stop();
    press(Qt::ControlModifier);
    press(Qt::ControlModifier);
    EXPECT_EQ(doubleTapsSoFar(), 0);
}

} // namespace
