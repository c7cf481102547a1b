// Full-screen detection and the login item.
#include "Ostrel/Infrastructure/System/LoginItemService.h"
#include "Ostrel/Infrastructure/System/PresentationDetector.h"
#include "Platform/Testing/FakePlatform.h"

#include "Support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

TEST(PresentationDetectorTest, OnlyAnotherApplicationsWholeScreenWindowCounts)
{
    platform::FakePlatform fakes;
    platform::FakeWorkspace& workspace = fakes.workspace;
    EXPECT_FALSE(PresentationDetector::isFrontmostAppFullscreen(workspace)) << "nothing in front";

    const platform::RunningApplication player {200, u"mpv"_s, u"mpv"_s, std::nullopt, true};
    workspace.activate(player);
    EXPECT_FALSE(PresentationDetector::isFrontmostAppFullscreen(workspace));
    workspace.fullscreen.insert(player.processIdentifier);
    EXPECT_TRUE(PresentationDetector::isFrontmostAppFullscreen(workspace));

    workspace.fullscreen.insert(workspace.current.processIdentifier);
    workspace.activate(workspace.current);
    EXPECT_FALSE(PresentationDetector::isFrontmostAppFullscreen(workspace)) << "never our own windows";
}

TEST(LoginItemServiceTest, EachInstalledCopyRegistersOnce)
{
    platform::FakePlatform fakes;
    const QString key = QString::fromUtf8(LoginItemService::registeredPathKey);

    LoginItemService::setEnabled(true, fakes.loginItem, fakes.userDefaults, u"/opt/tavrin/tavrin"_s);
    LoginItemService::setEnabled(true, fakes.loginItem, fakes.userDefaults, u"/opt/tavrin/tavrin"_s);
    EXPECT_EQ(fakes.loginItem.registrations, 1);
    EXPECT_EQ(fakes.userDefaults.string(key), u"/opt/tavrin/tavrin"_s);

    LoginItemService::setEnabled(true, fakes.loginItem, fakes.userDefaults, u"/usr/bin/tavrin"_s);
    EXPECT_EQ(fakes.loginItem.registrations, 2) << "a moved copy registers again";
    EXPECT_EQ(fakes.userDefaults.string(key), u"/usr/bin/tavrin"_s);

    LoginItemService::setEnabled(false, fakes.loginItem, fakes.userDefaults, u"/usr/bin/tavrin"_s);
    LoginItemService::setEnabled(false, fakes.loginItem, fakes.userDefaults, u"/usr/bin/tavrin"_s);
    EXPECT_EQ(fakes.loginItem.unregistrations, 1) << "disabling what is off does nothing";
    EXPECT_EQ(fakes.userDefaults.string(key), u"/usr/bin/tavrin"_s);

    fakes.loginItem.failure = u"No autostart folder"_s;
    EXPECT_THROW(LoginItemService::setEnabled(true, fakes.loginItem, fakes.userDefaults, u"/usr/bin/tavrin"_s),
        std::runtime_error);
}
