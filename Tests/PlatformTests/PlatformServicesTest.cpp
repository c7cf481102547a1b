#include "Platform/Linux/QtScreens.h"
#include "Platform/Testing/FakePlatform.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

using namespace platform;

namespace {

TEST(PlatformServicesTest, AMissingServiceIsRefusedAtConstruction)
{
    PlatformServices::Parts parts;
    parts.userDefaults = std::make_unique<FakeUserDefaults>();
    EXPECT_THROW(PlatformServices {std::move(parts)}, std::invalid_argument);
}

TEST(PlatformServicesTest, AServiceGivenAsAMakerIsMadeOnceWhenFirstAskedFor)
{
    std::atomic<int> made = 0;
    PlatformServices::Parts parts = FakePlatform::fakeParts();
    parts.idleTime = [&made] {
        ++made;
        return std::make_unique<FakeIdleTime>();
    };
    const PlatformServices services(std::move(parts));
    EXPECT_EQ(made, 0) << "nothing asked for it yet";

    // Asked for from several threads at once, it is still one service.
    std::array<IdleTime*, 4> seen {};
    std::vector<std::thread> askers;
    for (IdleTime*& slot : seen)
        askers.emplace_back([&services, &slot] { slot = &services.idleTime(); });
    for (std::thread& asker : askers)
        asker.join();
    EXPECT_EQ(made, 1);
    for (IdleTime* service : seen)
        EXPECT_EQ(service, &services.idleTime());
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
