#include "Platform/Linux/QtScreens.h"
#include "Platform/Testing/FakePlatform.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(PlatformServicesTest, AMissingServiceIsRefusedAtConstruction)
{
    PlatformServices::Parts parts;
    parts.userDefaults = std::make_unique<FakeUserDefaults>();
    EXPECT_THROW(PlatformServices {std::move(parts)}, std::invalid_argument);
}

TEST(PlatformServicesTest, TheFakeBundleHandsOutTheFakesItScripts)
{
    FakePlatform platform;
    PlatformServices& services = platform.services();
    platform.idleTime.seconds = 42;
    EXPECT_EQ(services.idleTime().secondsSinceLastInput(), 42);
    EXPECT_EQ(&services.workspace(), &platform.workspace);
    EXPECT_EQ(&services.systemEvents(), &platform.systemEvents);
    EXPECT_EQ(&services.userDefaults(), &platform.userDefaults);
    EXPECT_EQ(&services.nowPlayingWatcher(), &platform.nowPlayingWatcher);
    EXPECT_FALSE(services.screens().notchScreen());
}

TEST(QtScreensTest, ListsTheScreensWithOnePrimaryAndNoNotch)
{
    const QtScreens screens;
    const QList<Screen> all = screens.screens();
    ASSERT_FALSE(all.isEmpty());
    ASSERT_TRUE(screens.primary());
    EXPECT_TRUE(all.contains(*screens.primary()));
    EXPECT_FALSE(screens.notchScreen());
}

} // namespace
