// Full-screen detection and the login item.
#include "Ostrel/Infrastructure/System/LoginItemService.h"
#include "Ostrel/Infrastructure/System/PresentationDetector.h"
#include "Platform/Testing/FakePlatform.h"

#include "Support/EventLoop.h"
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

namespace {

// The change is made beside the event loop; its error, empty when none, comes back on it.
QString changed(platform::FakePlatform& fakes, bool enabled, const QString& program)
{
    const QFuture<QString> error
        = LoginItemService::setEnabled(enabled, fakes.services().loginItem(), fakes.userDefaults, program);
    EXPECT_TRUE(waitFor(error));
    return error.result();
}

} // namespace

TEST(LoginItemServiceTest, EachInstalledCopyRegistersOnce)
{
    platform::FakePlatform fakes;
    const QString key = QString::fromUtf8(LoginItemService::registeredPathKey);
    int writes = 0;
    QObject::connect(&fakes.userDefaults, &platform::UserDefaults::changed,
        [&](const QString& changedKey) { writes += changedKey == key ? 1 : 0; });

    EXPECT_EQ(changed(fakes, true, u"/opt/tavrin/tavrin"_s), QString());
    EXPECT_EQ(changed(fakes, true, u"/opt/tavrin/tavrin"_s), QString());
    EXPECT_EQ(fakes.loginItem.registrations, 1);
    EXPECT_EQ(fakes.userDefaults.string(key), u"/opt/tavrin/tavrin"_s);
    EXPECT_EQ(writes, 1) << "the path remembered already is not written again";
    EXPECT_TRUE(fakes.services().loginItem().isEnabled()) << "the answer kept follows the change";

    changed(fakes, true, u"/usr/bin/tavrin"_s);
    EXPECT_EQ(fakes.loginItem.registrations, 2) << "a moved copy registers again";
    EXPECT_EQ(fakes.userDefaults.string(key), u"/usr/bin/tavrin"_s);

    changed(fakes, false, u"/usr/bin/tavrin"_s);
    changed(fakes, false, u"/usr/bin/tavrin"_s);
    EXPECT_EQ(fakes.loginItem.unregistrations, 1) << "disabling what is off does nothing";
    EXPECT_EQ(fakes.userDefaults.string(key), u"/usr/bin/tavrin"_s);
    EXPECT_FALSE(fakes.services().loginItem().isEnabled());

    // A failed registration hands its error back and is not remembered.
    fakes.loginItem.failure = u"No autostart folder"_s;
    EXPECT_EQ(changed(fakes, true, u"/home/me/tavrin"_s), u"No autostart folder"_s);
    EXPECT_EQ(fakes.userDefaults.string(key), u"/usr/bin/tavrin"_s);
    EXPECT_FALSE(fakes.services().loginItem().isEnabled());
}
