// A first start on a fresh home, on a private X server: the welcome window, its permission step,
// then the notch on the Rewind tab; a later start goes straight on.
#include "MainWindowTests/MainWindowTesting.h"

#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/AccentColor.h"
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "Ostrel/Features/Settings/Permissions/Permissions.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/TemporaryHome.h"
#include "ViewKit/HostingWindow.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

using namespace ostrel;
using namespace viewkit;

namespace {

class WelcomeStartTest : public testing::Test {
protected:
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    FakeDialogs dialogs;
    ManualClock clock {QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc(), 1000};
};

TEST_F(WelcomeStartTest, AFreshHomeShowsTheWelcomeThenThePermissionsThenTheNotch)
{
    {
        AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
        ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
        HostingWindow* welcome = lifecycle.welcomeWindow();
        ASSERT_TRUE(welcome);
        EXPECT_EQ(welcome->windowTitle(), QStringLiteral("Welcome to Tavrin"));
        ASSERT_TRUE(waitUntil([&] { return welcome->isVisible() && welcome->isActiveWindow(); }));
        EXPECT_FALSE(lifecycle.mainWindow());

        ViewDriver driver(*welcome);
        ASSERT_TRUE(waitUntil([&] { return driver.find(QStringLiteral("What should I call you?")); }));
        const Element* field = driver.root().findKind(QStringLiteral("TextField"));
        ASSERT_TRUE(field);
        driver.type(*field, QStringLiteral("Grace"));
        runFor(100);
        // What the X server shows, for people to look at.
        const QPixmap onScreen = QGuiApplication::primaryScreen()->grabWindow(welcome->winId());
        EXPECT_TRUE(onScreen.save(mainwindowtest::galleryPath(QStringLiteral("welcome-window-xvfb.png"))));

        driver.tap(*driver.find(QStringLiteral("Start")));
        ASSERT_TRUE(waitUntil([&] { return driver.find(QStringLiteral("Allow Tavrin to help")); }));
        EXPECT_EQ(lifecycle.model()->settings.untracked().userName, QStringLiteral("Grace"));

        // The statuses are read beside the event loop; the list settles once they are in.
        ASSERT_TRUE(waitUntil([&] { return !lifecycle.model()->permissions().statuses().untracked().empty(); }));
        runFor(50);
        lifecycle.model()->tab = NotchTab::today;
        driver.tap(*driver.find(QStringLiteral("Skip for now")));
        // The window goes, and a moment later the notch opens on the story of the day.
        ASSERT_TRUE(waitUntil([&] { return !lifecycle.welcomeWindow(); }));
        ASSERT_TRUE(waitUntil([&] { return lifecycle.notch()->state().mode.untracked() == NotchMode::open(); }));
        EXPECT_EQ(lifecycle.model()->tab.untracked(), NotchTab::rewind);
        EXPECT_FALSE(lifecycle.mainWindow());
        EXPECT_TRUE(lifecycle.model()->settings.untracked().launchAtLoginApplied);
        EXPECT_TRUE(waitUntil([&] { return platform.loginItem.enabled.load(); })) << "open at login is on by default";
    }
    AppLifecycle next(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(next.applicationDidFinishLaunching());
    EXPECT_FALSE(next.welcomeWindow());
}

// The welcome's buttons wear the accent the user picked before, as every other window does.
TEST_F(WelcomeStartTest, TheWelcomeWearsTheStoredAccent)
{
    platform.userDefaults.setValue(QString::fromLatin1(accentColorKey), QStringLiteral("mint"));
    AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ASSERT_TRUE(lifecycle.welcomeWindow());
    ViewDriver driver(*lifecycle.welcomeWindow());
    ASSERT_TRUE(waitUntil([&] { return driver.find(QStringLiteral("Start")); }));
    const auto filledWith = [&](AccentColor accent) {
        const QColor wanted = color(accent).resolve(ColorScheme::light);
        return driver.root().find([&](const Element& e) { return e.info.fill && e.fillColor().rgb() == wanted.rgb(); });
    };
    EXPECT_TRUE(filledWith(AccentColor::mint));
    EXPECT_FALSE(filledWith(AccentColor::ember));
}

} // namespace
