// Hot keys and media keys taken with X key grabs.
#include "Support/EventLoop.h"
#include "FakeKeyboard.h"

#include "Platform/Linux/X11Display.h"
#include "Platform/Linux/X11HotKeys.h"
#include "Platform/Linux/X11MediaKeys.h"
#include "Platform/Linux/XTestSyntheticKeys.h"

#include <gtest/gtest.h>

#include <QList>

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Long enough for the server's auto-repeat (after 660 ms by default) to repeat a held key.
constexpr int keyRepeatWaitMs = 1000;

const platform::KeyChord ctrlShiftV {XK_v, Qt::ControlModifier | Qt::ShiftModifier};

TEST(HotKeys, FireOncePerPressEvenWhenHeld)
{
    platform::X11HotKeys hotKeys;
    ASSERT_TRUE(hotKeys.isAvailable());
    int fired = 0;
    auto grab = hotKeys.grab(ctrlShiftV, [&] { ++fired; });

    platform::XTestSyntheticKeys keys;
    ASSERT_TRUE(keys.press(XK_v, ctrlShiftV.modifiers));
    ASSERT_TRUE(waitUntil([&] { return fired == 1; }));

    // Held down, the keyboard repeats the key; the shortcut still counts once.
    FakeKeyboard keyboard;
    keyboard.down(XK_Control_L);
    keyboard.down(XK_Shift_L);
    keyboard.down(XK_v);
    runFor(keyRepeatWaitMs);
    keyboard.up(XK_v);
    keyboard.up(XK_Shift_L);
    keyboard.up(XK_Control_L);
    ASSERT_TRUE(waitUntil([&] { return fired == 2; }));
    runFor(200);
    EXPECT_EQ(fired, 2);
}

TEST(HotKeys, FireWithCapsLockAndNumLockOnButNotForOtherModifiers)
{
    platform::X11HotKeys hotKeys;
    int fired = 0;
    auto grab = hotKeys.grab(ctrlShiftV, [&] { ++fired; });
    platform::XTestSyntheticKeys keys;
    FakeKeyboard keyboard;

    ASSERT_TRUE(keys.press(XK_Caps_Lock, {}));
    ASSERT_TRUE(keys.press(XK_Num_Lock, {}));
    ASSERT_TRUE(keys.press(XK_v, ctrlShiftV.modifiers));
    ASSERT_TRUE(waitUntil([&] { return fired == 1; }));
    ASSERT_TRUE(keys.press(XK_Caps_Lock, {}));
    ASSERT_TRUE(keys.press(XK_Num_Lock, {}));

    ASSERT_TRUE(keys.press(XK_v, Qt::ControlModifier));
    ASSERT_TRUE(keys.press(XK_v, ctrlShiftV.modifiers | Qt::AltModifier));
    runFor(200);
    EXPECT_EQ(fired, 1);
}

TEST(HotKeys, AChordHeldByAnotherProgramIsReportedAndReleasedGrabsFreeIt)
{
    platform::X11HotKeys first;
    platform::X11HotKeys second; // another X client
    auto held = first.grab(ctrlShiftV, [] {});
    try {
        (void)second.grab(ctrlShiftV, [] {});
        FAIL() << "a chord held elsewhere was grabbed";
    } catch (const platform::KeyGrabError& error) {
        EXPECT_STREQ(error.what(), "Ctrl+Shift+V is already in use by another program.");
    }

    held.reset();
    int fired = 0;
    auto grab = second.grab(ctrlShiftV, [&] { ++fired; });
    platform::XTestSyntheticKeys keys;
    ASSERT_TRUE(keys.press(XK_v, ctrlShiftV.modifiers));
    EXPECT_TRUE(waitUntil([&] { return fired == 1; }));
}

TEST(HotKeys, AClashInOneLockStateTakesNoneOfTheOthers)
{
    // Another client holds Ctrl+Shift+V only while Caps Lock is on.
    const platform::X11Display otherClient;
    Display* other = otherClient.get();
    const int keycode = XKeysymToKeycode(other, XK_v);
    XGrabKey(other, keycode, ControlMask | ShiftMask | LockMask, DefaultRootWindow(other), False, GrabModeAsync,
        GrabModeAsync);
    XSync(other, False);

    platform::X11HotKeys hotKeys;
    EXPECT_THROW((void)hotKeys.grab(ctrlShiftV, [] {}), platform::KeyGrabError);
    // The combinations taken before the clash were given back: a third client gets them.
    platform::X11HotKeys third;
    int fired = 0;
    XUngrabKey(other, keycode, ControlMask | ShiftMask | LockMask, DefaultRootWindow(other));
    XSync(other, False);
    auto grab = third.grab(ctrlShiftV, [&] { ++fired; });
    platform::XTestSyntheticKeys keys;
    ASSERT_TRUE(keys.press(XK_v, ctrlShiftV.modifiers));
    EXPECT_TRUE(waitUntil([&] { return fired == 1; }));
}

TEST(HotKeys, AKeyTheKeyboardLacksIsReported)
{
    platform::X11HotKeys hotKeys;
    try {
        (void)hotKeys.grab({XK_Thai_kokai, Qt::ControlModifier}, [] {});
        FAIL() << "a missing key was grabbed";
    } catch (const platform::KeyGrabError& error) {
        EXPECT_STREQ(error.what(), "Ctrl+Thai_kokai isn't on this keyboard.");
    }
}

TEST(HotKeys, TwoChordsOnOneKeyEachFireTheirOwnAction)
{
    platform::X11HotKeys hotKeys;
    QList<int> fired;
    auto shift = hotKeys.grab(ctrlShiftV, [&] { fired.append(1); });
    auto alt = hotKeys.grab({XK_v, Qt::ControlModifier | Qt::AltModifier}, [&] { fired.append(2); });
    platform::XTestSyntheticKeys keys;
    ASSERT_TRUE(keys.press(XK_v, Qt::ControlModifier | Qt::AltModifier));
    ASSERT_TRUE(keys.press(XK_v, ctrlShiftV.modifiers));
    ASSERT_TRUE(waitUntil([&] { return fired.size() == 2; }));
    EXPECT_EQ(fired, (QList<int> {2, 1}));
}

TEST(MediaKeys, EveryPressArrivesWithTheFineFlagForShiftAndAlt)
{
    platform::X11MediaKeys mediaKeys;
    ASSERT_TRUE(mediaKeys.isAvailable());
    QList<bool> presses;
    auto grab = mediaKeys.grab(platform::MediaKey::VolumeUp, [&](bool fine) { presses.append(fine); });

    platform::XTestSyntheticKeys keys;
    const quint32 volumeUp = XF86XK_AudioRaiseVolume;
    ASSERT_TRUE(keys.press(volumeUp, {}));
    ASSERT_TRUE(keys.press(volumeUp, Qt::ShiftModifier | Qt::AltModifier));
    ASSERT_TRUE(keys.press(volumeUp, Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier));
    ASSERT_TRUE(keys.press(volumeUp, Qt::ShiftModifier));
    ASSERT_TRUE(keys.press(volumeUp, Qt::AltModifier));
    ASSERT_TRUE(waitUntil([&] { return presses.size() == 5; }));
    EXPECT_EQ(presses, (QList<bool> {false, true, true, false, false}));

    // Auto-repeat steps the level on every repeated press.
    FakeKeyboard keyboard;
    keyboard.down(volumeUp);
    runFor(keyRepeatWaitMs);
    keyboard.up(volumeUp);
    EXPECT_TRUE(waitUntil([&] { return presses.size() >= 7; })) << presses.size();
}

TEST(MediaKeys, AKeyTheDesktopHoldsIsReported)
{
    platform::X11HotKeys desktop; // e.g. the desktop's own volume handler
    auto held = desktop.grab({XF86XK_AudioMute, {}}, [] {});
    platform::X11MediaKeys mediaKeys;
    try {
        (void)mediaKeys.grab(platform::MediaKey::Mute, [](bool) {});
        FAIL() << "a key held elsewhere was grabbed";
    } catch (const platform::KeyGrabError& error) {
        EXPECT_STREQ(error.what(), "Mute is already in use by another program.");
    }
    // The other keys are still there to take.
    EXPECT_NO_THROW((void)mediaKeys.grab(platform::MediaKey::BrightnessDown, [](bool) {}));
}

} // namespace
