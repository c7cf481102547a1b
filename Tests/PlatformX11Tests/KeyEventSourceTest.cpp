// Global key events seen through XInput2 while keys are sent through XTest.
#include "Support/EventLoop.h"
#include "FakeKeyboard.h"

#include "Platform/Linux/X11KeyEventSource.h"
#include "Platform/Linux/XTestSyntheticKeys.h"

#include <gtest/gtest.h>

#include <QList>

#include <X11/keysym.h>

using platform::KeyEvent;

namespace {

class KeyEventSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(source.isAvailable());
        QObject::connect(
            &source, &platform::KeyEventSource::keyEvent, [this](const KeyEvent& event) { events.append(event); });
        source.start();
    }

    QList<KeyEvent> presses(quint32 keysym) const
    {
        QList<KeyEvent> found;
        for (const KeyEvent& event : events) {
            if (event.keysym == keysym && event.kind == KeyEvent::Kind::Press)
                found.append(event);
        }
        return found;
    }

    const KeyEvent* last(quint32 keysym, KeyEvent::Kind kind) const
    {
        for (auto it = events.crbegin(); it != events.crend(); ++it) {
            if (it->keysym == keysym && it->kind == kind)
                return &*it;
        }
        return nullptr;
    }

    platform::X11KeyEventSource source;
    platform::XTestSyntheticKeys keys;
    QList<KeyEvent> events;
};

struct PressCase {
    quint32 keysym;
    Qt::KeyboardModifiers modifiers;
};

class SyntheticPressTest : public KeyEventSourceTest, public testing::WithParamInterface<PressCase> { };

TEST_P(SyntheticPressTest, ArrivesWithExactlyItsModifiers)
{
    const PressCase press = GetParam();
    ASSERT_TRUE(keys.press(press.keysym, press.modifiers));
    ASSERT_TRUE(waitUntil([&] { return last(press.keysym, KeyEvent::Kind::Release) != nullptr; }));

    const QList<KeyEvent> down = presses(press.keysym);
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down.first().modifiers, press.modifiers);
    EXPECT_FALSE(down.first().isRepeat);
    EXPECT_TRUE(down.first().isSynthetic);
    // Once the press is over, no modifier is left held.
    EXPECT_EQ(events.last().modifiers, Qt::KeyboardModifiers());
}

INSTANTIATE_TEST_SUITE_P(Chords, SyntheticPressTest,
    testing::Values(PressCase {XK_a, {}}, PressCase {XK_v, Qt::ControlModifier},
        PressCase {XK_w, Qt::ControlModifier | Qt::ShiftModifier}, PressCase {XK_BackSpace, Qt::AltModifier},
        PressCase {XK_Return, Qt::MetaModifier}));

TEST_F(KeyEventSourceTest, ModifiersTheUserHoldsAreLiftedForASyntheticPressAndHeldAgain)
{
    FakeKeyboard keyboard;
    keyboard.down(XK_Shift_L);
    ASSERT_TRUE(keys.press(XK_v, Qt::ControlModifier));
    ASSERT_TRUE(waitUntil([&] {
        return last(XK_v, KeyEvent::Kind::Release) != nullptr && last(XK_Shift_L, KeyEvent::Kind::Press) != nullptr
            && events.last().keysym == XK_Shift_L;
    }));
    EXPECT_EQ(presses(XK_v).first().modifiers, Qt::ControlModifier);
    EXPECT_EQ(events.last().modifiers, Qt::ShiftModifier);
    keyboard.up(XK_Shift_L);
}

TEST_F(KeyEventSourceTest, AHeldRightAltIsSeenAloneWithItsDuration)
{
    FakeKeyboard keyboard;
    keyboard.down(XK_Alt_R);
    runFor(300);
    keyboard.up(XK_Alt_R);
    ASSERT_TRUE(waitUntil([&] { return last(XK_Alt_R, KeyEvent::Kind::Release) != nullptr; }));

    const QList<KeyEvent> down = presses(XK_Alt_R);
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down.first().modifiers, Qt::AltModifier);
    const KeyEvent* release = last(XK_Alt_R, KeyEvent::Kind::Release);
    EXPECT_EQ(release->modifiers, Qt::KeyboardModifiers());
    EXPECT_GE(release->timeMs - down.first().timeMs, 290u);
    // Nothing but the Alt key itself went by.
    for (const KeyEvent& event : events)
        EXPECT_EQ(event.keysym, quint32(XK_Alt_R));
}

TEST_F(KeyEventSourceTest, RightAndLeftModifiersAreToldApart)
{
    FakeKeyboard keyboard;
    for (quint32 keysym : {XK_Alt_L, XK_Alt_R, XK_Control_L, XK_Control_R, XK_Super_R}) {
        keyboard.down(keysym);
        keyboard.up(keysym);
    }
    ASSERT_TRUE(waitUntil([&] { return last(XK_Super_R, KeyEvent::Kind::Release) != nullptr; }));
    EXPECT_EQ(presses(XK_Alt_L).size(), 1);
    EXPECT_EQ(presses(XK_Alt_R).size(), 1);
    EXPECT_EQ(presses(XK_Control_R).first().modifiers, Qt::ControlModifier);
    EXPECT_EQ(presses(XK_Super_R).first().modifiers, Qt::MetaModifier);
}

TEST_F(KeyEventSourceTest, ADoubleCtrlVIsSeenWithItsTiming)
{
    ASSERT_TRUE(keys.pressPaste());
    // Presses go out on the keys' own thread: the pause is timed from the first one's arrival.
    ASSERT_TRUE(waitUntil([&] { return presses(XK_v).size() == 1; }));
    runFor(150);
    ASSERT_TRUE(keys.pressPaste());
    ASSERT_TRUE(waitUntil([&] {
        return presses(XK_v).size() == 2 && last(XK_Control_L, KeyEvent::Kind::Release)
            && events.last().keysym == XK_Control_L;
    }));

    const QList<KeyEvent> pastes = presses(XK_v);
    for (const KeyEvent& press : pastes) {
        EXPECT_EQ(press.modifiers, Qt::ControlModifier);
        EXPECT_FALSE(press.isRepeat);
    }
    const quint64 gap = pastes[1].timeMs - pastes[0].timeMs;
    EXPECT_GE(gap, 140u);
    EXPECT_LT(gap, 10000u);
}

TEST_F(KeyEventSourceTest, AutoRepeatIsMarkedAndStopListeningEndsEvents)
{
    FakeKeyboard keyboard;
    keyboard.down(XK_x);
    keyboard.down(XK_x); // the keyboard repeating a held key
    keyboard.up(XK_x);
    ASSERT_TRUE(waitUntil([&] { return last(XK_x, KeyEvent::Kind::Release) != nullptr; }));
    const QList<KeyEvent> down = presses(XK_x);
    ASSERT_EQ(down.size(), 2);
    EXPECT_FALSE(down[0].isRepeat);
    EXPECT_TRUE(down[1].isRepeat);

    source.stop();
    events.clear();
    keyboard.down(XK_y);
    keyboard.up(XK_y);
    runFor(200);
    EXPECT_TRUE(events.isEmpty());
}

} // namespace
