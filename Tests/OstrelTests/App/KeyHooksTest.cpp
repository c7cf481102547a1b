// The key hooks that start-up installs, following the settings as they change.
#include "OstrelTests/App/StartedApp.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Assistant/VoiceAssistant.h"
#include "Ostrel/Features/Keys/HoldToTalk.h"
#include "Ostrel/Features/Keys/KeyHooks.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

namespace {

using namespace ostrel;

class KeyHooksTest : public testing::Test, protected StartedApp {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
        hooks().openClipboardPicker = [this] { ++picks; };
    }

    KeyHooks& hooks() { return *lifecycle.keyHooks(); }

    // Ctrl+V twice from the keyboard; the loop turns long enough for a queued action to run.
    void doubleCtrlV()
    {
        platform::KeyEvent v;
        v.keysym = 'v';
        v.modifiers = Qt::ControlModifier;
        platform.keyEvents.send(v);
        platform.keyEvents.send(v);
        runFor(20);
    }
    AppModel& model() { return *lifecycle.model(); }

    // Changes the settings as the settings page does and waits for the hooks to follow.
    void change(const std::function<void(AppSettings&)>& edit, const std::function<bool()>& applied)
    {
        model().updateSettings(edit);
        ASSERT_TRUE(waitUntil(applied));
    }

    int picks = 0;
};

const platform::KeyChord ctrlShiftV {'v', Qt::ControlModifier | Qt::ShiftModifier};
const platform::KeyChord ctrlAltV {'v', Qt::ControlModifier | Qt::AltModifier};

TEST_F(KeyHooksTest, TheClipboardShortcutFollowsTheSetting)
{
    // Out of the box a chord is taken, so the application in front never sees the keys; a double
    // Ctrl+V pastes as usual.
    EXPECT_EQ(platform.hotKeys.grabCount(), 1);
    doubleCtrlV();
    EXPECT_EQ(picks, 0);
    ASSERT_TRUE(platform.hotKeys.press(ctrlAltV));
    ASSERT_TRUE(waitUntil([&] { return picks == 1; }));
    picks = 0;

    // The double press listens to the keyboard and takes no chord.
    change([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::doubleCommandV; },
        [&] { return platform.hotKeys.grabCount() == 0; });
    doubleCtrlV();
    ASSERT_TRUE(waitUntil([&] { return picks == 1; }));
    picks = 0;

    change([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::commandShiftV; },
        [&] { return platform.hotKeys.grabCount() == 1; });
    ASSERT_TRUE(platform.hotKeys.press(ctrlShiftV));
    ASSERT_TRUE(waitUntil([&] { return picks == 1; }));

    // Both remaining chords are Ctrl+Alt+V here: the old grab goes before the new one is taken.
    change([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::optionCommandV; },
        [&] { return platform.hotKeys.press(ctrlAltV); });
    EXPECT_FALSE(platform.hotKeys.press(ctrlShiftV));
    ASSERT_TRUE(waitUntil([&] { return picks == 2; }));
    // The talk key changes with it, showing when the hooks have followed.
    change(
        [](AppSettings& s) {
            s.clipboardShortcut = ClipboardShortcut::controlOptionV;
            s.talkKey = TalkKey::control;
        },
        [&] { return hooks().holdToTalk().key == TalkKey::control; });
    EXPECT_EQ(platform.hotKeys.grabCount(), 1);
    EXPECT_FALSE(model().clipboardShortcutProblem.untracked());
    ASSERT_TRUE(platform.hotKeys.press(ctrlAltV));
    ASSERT_TRUE(waitUntil([&] { return picks == 3; }));

    // Off takes no chord and no longer watches for the double press.
    change([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::off; },
        [&] { return platform.hotKeys.grabCount() == 0; });
    EXPECT_FALSE(platform.hotKeys.press(ctrlAltV));
    doubleCtrlV();
    EXPECT_EQ(picks, 3);
}

TEST_F(KeyHooksTest, AChordAnotherProgramHoldsIsReportedForTheSettings)
{
    platform.hotKeys.heldElsewhere.append(ctrlShiftV);
    change([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::commandShiftV; },
        [&] { return model().clipboardShortcutProblem.untracked().has_value(); });
    EXPECT_EQ(*model().clipboardShortcutProblem.untracked(),
        QStringLiteral("The shortcut is already in use by another program."));

    change([](AppSettings& s) { s.clipboardShortcut = ClipboardShortcut::doubleCommandV; },
        [&] { return !model().clipboardShortcutProblem.untracked().has_value(); });
}

TEST_F(KeyHooksTest, TheTalkKeyFollowsTheSettingAndOffDismissesTheVoice)
{
    // Out of the box the talk key is one the desktop delivers.
    EXPECT_EQ(hooks().holdToTalk().key, TalkKey::rightOption);
    EXPECT_TRUE(hooks().holdToTalk().isListening());

    int dismissed = 0;
    hooks().dismissVoice = [&] { ++dismissed; };
    change(
        [](AppSettings& s) {
            s.talkKey = TalkKey::control;
            s.talkHoldSeconds = 0.5;
        },
        [&] { return hooks().holdToTalk().key == TalkKey::control; });
    EXPECT_DOUBLE_EQ(hooks().holdToTalk().holdSeconds, 0.5);
    EXPECT_TRUE(hooks().holdToTalk().isListening());

    change([](AppSettings& s) { s.talkKey = TalkKey::off; }, [&] { return dismissed == 1; });
    EXPECT_FALSE(hooks().holdToTalk().isListening());
}

TEST_F(KeyHooksTest, TheTalkKeyDrivesTheOneVoiceAssistantWhoseCardTheNotchShows)
{
    NotchController& notch = *lifecycle.notch();
    VoiceAssistant* voice = lifecycle.voiceAssistant();
    ASSERT_NE(voice, nullptr);
    HoldToTalk& talk = hooks().holdToTalk();
    talk.onPress();
    talk.onBegin();
    EXPECT_NE(voice->phase.untracked(), VoicePhase::idle());
    EXPECT_EQ(notch.state().mode.untracked(), NotchMode::voice());
    EXPECT_EQ(notch.state().voice.untracked(), voice);

    // Switching the talk key off dismisses the card.
    change([](AppSettings& s) { s.talkKey = TalkKey::off; },
        [&] { return notch.state().mode.untracked() == NotchMode::closed(); });
    EXPECT_EQ(voice->phase.untracked(), VoicePhase::idle());
}

TEST_F(KeyHooksTest, TheVolumeKeysAreTakenOnlyWhileTheNotchCanShowTheirLevel)
{
    platform.outputVolume.volumeLevel = 0.5f;
    hooks().canShowLevel = [] { return true; };
    change([](AppSettings& s) { s.levelsInNotch = false; }, [] { return true; });
    change([](AppSettings& s) { s.levelsInNotch = true; },
        [&] { return platform.mediaKeys.isGrabbed(platform::MediaKey::VolumeUp); });
    ASSERT_TRUE(platform.mediaKeys.press(platform::MediaKey::VolumeUp));
    ASSERT_TRUE(model().peek.untracked().has_value());
    EXPECT_EQ(*model().peek.untracked(), (Peek {Peek::Level {LevelKind::volume(false), 9 / 16.f}}));

    change([](AppSettings& s) { s.levelsInNotch = false; },
        [&] { return !platform.mediaKeys.isGrabbed(platform::MediaKey::VolumeUp); });
}

} // namespace
