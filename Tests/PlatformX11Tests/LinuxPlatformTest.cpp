#include "Platform/Linux/LinuxPlatform.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "Support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(LinuxPlatformTest, BuildsEveryServiceForTheSessionInsideTheHome)
{
    testsupport::TemporaryHome home;
    testsupport::SessionBus bus;
    const std::unique_ptr<PlatformServices> services = makeLinuxPlatform();

    services->userDefaults().setValue("appTheme", "graphite");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(home.filePath(".config/Tavrin/app.tavrin.mac.conf")); }));
    EXPECT_GE(services->idleTime().secondsSinceLastInput(), 0);
    EXPECT_FALSE(services->screens().screens().isEmpty());
    EXPECT_FALSE(services->screens().notchScreen());
    EXPECT_FALSE(services->loginItem().isEnabled());
    EXPECT_TRUE(services->bootTime().bootInstant());
    services->notificationCapture().start();
    EXPECT_TRUE(waitUntil([&] { return services->notificationCapture().isRunning(); }));
    const qint64 before = services->pasteboard().changeCount();
    services->pasteboard().write({.text = QStringLiteral("copied")});
    EXPECT_TRUE(services->pasteboard().data(QStringLiteral("text/plain")));
    EXPECT_GE(services->pasteboard().changeCount(), before);
}

} // namespace
