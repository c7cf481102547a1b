// The volume keys taken from the desktop and carried out on a real sound server.
#include "Support/EventLoop.h"
#include "Support/PulseServer.h"

#include "Ostrel/App/Peek.h"
#include "Ostrel/Features/Keys/LevelKeys.h"
#include "Ostrel/Features/Keys/MediaKeys.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/PulseOutputVolume.h"
#include "Platform/Linux/X11MediaKeys.h"
#include "Platform/Linux/XTestSyntheticKeys.h"
#include "Platform/Testing/FakeBacklight.h"

#include <gtest/gtest.h>

#include <X11/XF86keysym.h>

using ostrel::LevelKeys;
using ostrel::LevelKind;
using ostrel::MediaKeys;
using ostrel::Peek;
using platform::MediaKey;

namespace {

class MediaKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sound->settle(std::chrono::seconds(5)));
        ASSERT_TRUE(volume.setVolume(0.5f));
    }

    void press(quint32 keysym, Qt::KeyboardModifiers modifiers = {})
    {
        const int seen = presses;
        ASSERT_TRUE(keys.press(keysym, modifiers));
        ASSERT_TRUE(waitUntil([&] { return presses == seen + 1; }));
    }

    std::optional<Peek::Level> lastLevel() const
    {
        if (peeks.isEmpty())
            return std::nullopt;
        return std::get<Peek::Level>(peeks.last().kind);
    }

    PulseServer server;
    std::shared_ptr<platform::PulseConnection> sound = std::make_shared<platform::PulseConnection>();
    platform::PulseOutputVolume volume {sound};
    platform::FakeBacklight backlight; // a virtual machine has no backlight
    bool canShow = true;
    QList<Peek> peeks;
    int presses = 0;
    LevelKeys levels {volume, backlight, [this] { return canShow; }, [this](const Peek& peek) { peeks.append(peek); }};
    platform::X11MediaKeys grabber;
    MediaKeys mediaKeys {grabber, [this](MediaKey key) { return levels.canHandle(key); },
        [this](MediaKey key, bool fine) {
            ++presses;
            return levels.pressed(key, fine);
        }};
    platform::XTestSyntheticKeys keys;
};

TEST_F(MediaKeysTest, VolumeKeysStepTheLevelAndShowIt)
{
    backlight.current = std::nullopt;
    mediaKeys.start();
    EXPECT_TRUE(mediaKeys.isTaken(MediaKey::VolumeUp));
    EXPECT_TRUE(mediaKeys.isTaken(MediaKey::Mute));
    // Without a backlight the brightness keys stay the desktop's.
    EXPECT_FALSE(mediaKeys.isTaken(MediaKey::BrightnessUp));

    const struct {
        quint32 keysym;
        Qt::KeyboardModifiers modifiers;
        float volume;
        bool muted;
        float shown;
    } steps[] = {
        {XF86XK_AudioRaiseVolume, {}, 9 / 16.f, false, 9 / 16.f},
        {XF86XK_AudioLowerVolume, Qt::ShiftModifier | Qt::AltModifier, 35 / 64.f, false, 35 / 64.f},
        {XF86XK_AudioMute, {}, 35 / 64.f, true, 0},
        {XF86XK_AudioMute, {}, 35 / 64.f, false, 35 / 64.f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keysym);
        press(step.keysym, step.modifiers);
        EXPECT_NEAR(*volume.volume(), step.volume, 0.002);
        EXPECT_EQ(volume.isMuted(), step.muted);
        ASSERT_TRUE(lastLevel());
        EXPECT_EQ(lastLevel()->kind, LevelKind::volume(step.muted));
        EXPECT_NEAR(lastLevel()->level, step.shown, 0.002);
    }
}

TEST_F(MediaKeysTest, SteppingDownToNothingMutesAndAStepUpFromMutedStartsAtZero)
{
    ASSERT_TRUE(volume.setVolume(1 / 16.f));
    mediaKeys.start();
    press(XF86XK_AudioLowerVolume);
    EXPECT_TRUE(volume.isMuted());
    EXPECT_EQ(lastLevel()->kind, LevelKind::volume(true));

    ASSERT_TRUE(volume.setVolume(0.5f));
    press(XF86XK_AudioRaiseVolume);
    EXPECT_FALSE(volume.isMuted());
    EXPECT_NEAR(*volume.volume(), 1 / 16.f, 0.002);
}

// The desktop never sees a key taken from it: where the notch cannot show a level (full screen,
// the panel open, a break message), the key still does its job, unseen.
TEST_F(MediaKeysTest, APressTheNotchCannotShowStillChangesTheLevel)
{
    backlight.current = 0.5f;
    mediaKeys.start();
    canShow = false;
    press(XF86XK_AudioRaiseVolume);
    EXPECT_NEAR(*volume.volume(), 9 / 16.f, 0.002);
    press(XF86XK_AudioMute);
    EXPECT_TRUE(volume.isMuted());
    press(XF86XK_MonBrightnessUp);
    EXPECT_NEAR(*backlight.level(), 9 / 16.f, 0.0001);
    EXPECT_TRUE(peeks.isEmpty());

    canShow = true;
    press(XF86XK_AudioMute);
    EXPECT_FALSE(volume.isMuted());
    ASSERT_TRUE(lastLevel());
    EXPECT_NEAR(lastLevel()->level, 9 / 16.f, 0.002);
}

// Without a sound server there is no level to change and none to show.
TEST_F(MediaKeysTest, APressWithoutASoundServerShowsNoLevel)
{
    mediaKeys.start();
    server.stop();
    press(XF86XK_AudioRaiseVolume);
    EXPECT_FALSE(volume.volume());
    EXPECT_TRUE(peeks.isEmpty());
    server.start();
}

TEST_F(MediaKeysTest, BrightnessKeysStepTheBacklight)
{
    backlight.current = 0.5f;
    mediaKeys.start();
    ASSERT_TRUE(mediaKeys.isTaken(MediaKey::BrightnessDown));
    press(XF86XK_MonBrightnessDown);
    EXPECT_NEAR(*backlight.level(), 7 / 16.f, 0.0001);
    EXPECT_EQ(lastLevel()->kind, LevelKind::brightness());

    // Stopping gives every key back.
    mediaKeys.stop();
    EXPECT_FALSE(mediaKeys.isTaken(MediaKey::BrightnessDown));
    EXPECT_FALSE(mediaKeys.isTaken(MediaKey::VolumeUp));
}

} // namespace
