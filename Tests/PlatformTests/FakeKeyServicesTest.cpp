// The key fakes keep the promises of the real services that callers build on: a key held
// elsewhere cannot be taken, and a released grab frees it.
#include "Platform/Testing/FakeHotKeys.h"
#include "Platform/Testing/FakeMediaKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeKeyServices, HotKeysClashAndReleaseLikeTheRealOnes)
{
    platform::FakeHotKeys hotKeys;
    const platform::KeyChord chord {'v', Qt::ControlModifier | Qt::ShiftModifier};
    hotKeys.heldElsewhere.append({'v', Qt::ControlModifier | Qt::AltModifier});
    EXPECT_THROW((void)hotKeys.grab({'v', Qt::ControlModifier | Qt::AltModifier}, [] {}), platform::KeyGrabError);

    int fired = 0;
    auto grab = hotKeys.grab(chord, [&] { ++fired; });
    EXPECT_THROW((void)hotKeys.grab(chord, [] {}), platform::KeyGrabError);
    EXPECT_TRUE(hotKeys.press(chord));
    EXPECT_EQ(fired, 1);
    grab.reset();
    EXPECT_FALSE(hotKeys.press(chord));
    EXPECT_NO_THROW((void)hotKeys.grab(chord, [] {}));
}

TEST(FakeKeyServices, MediaKeysPassFineAndReleaseLikeTheRealOnes)
{
    platform::FakeMediaKeys mediaKeys;
    mediaKeys.heldElsewhere.insert(platform::MediaKey::Mute);
    try {
        (void)mediaKeys.grab(platform::MediaKey::Mute, [](bool) {});
        FAIL();
    } catch (const platform::KeyGrabError& error) {
        EXPECT_STREQ(error.what(), "Mute is already in use by another program.");
    }
    QList<bool> presses;
    auto grab = mediaKeys.grab(platform::MediaKey::VolumeDown, [&](bool fine) { presses.append(fine); });
    EXPECT_TRUE(mediaKeys.press(platform::MediaKey::VolumeDown, true));
    EXPECT_FALSE(mediaKeys.press(platform::MediaKey::VolumeUp));
    grab.reset();
    EXPECT_FALSE(mediaKeys.isGrabbed(platform::MediaKey::VolumeDown));
    EXPECT_EQ(presses, QList<bool> {true});
}

} // namespace
