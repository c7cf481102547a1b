// The main window on a real desktop: the tray's "Open Tavrin" shows it with the day, its
// shortcuts work from the keyboard, closing hides it and reopening shows it again; the shared
// recap reaches the X clipboard as a PNG other programs read.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/MainWindow/MainWindow.h"
#include "Ostrel/Features/MenuBar/StatusItemController.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelX11Tests/TrayHost.h"
#include "ModelFixture.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/EventLoop.h"
#include "Support/TemporaryHome.h"
#include "ViewKit/HostingWindow.h"
#include "ViewKit/ViewDriver.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>

namespace {

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

class MainWindowX11Test : public testing::Test {
protected:
    testsupport::TrayHost desktop;
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::SystemClock clock;
};

TEST_F(MainWindowX11Test, OpensFromTheTrayAndAnswersItsShortcuts)
{
    ostrel::AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    ostrel::AppModel& model = *lifecycle.model();
    // A first start shows the welcome; closed, it leaves the main window the only one a reopen finds.
    ASSERT_NE(lifecycle.welcomeWindow(), nullptr);
    lifecycle.welcomeWindow()->close();
    QSystemTrayIcon* item = lifecycle.statusItem()->item();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(waitUntil([&] { return item->geometry().isValid() && !item->geometry().isEmpty(); }))
        << "the icon never docked";
    EXPECT_EQ(lifecycle.mainWindow(), nullptr) << "no window before it is asked for";

    // The menu's second "Open Tavrin" is the window's.
    QMenu& menu = *item->contextMenu();
    ASSERT_TRUE(testsupport::TrayHost::openMenu(*item, menu)) << "no menu on a right click";
    QList<QAction*> opens;
    for (QAction* action : menu.actions())
        if (action->text() == QStringLiteral("Open Tavrin"))
            opens << action;
    ASSERT_EQ(opens.size(), 2);
    const QPoint target = menu.mapToGlobal(menu.actionGeometry(opens[1]).center());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(target.x()), QString::number(target.y())}));
    ASSERT_TRUE(waitUntil([&] { return menu.activeAction() == opens[1]; }));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));

    ASSERT_TRUE(waitUntil([&] { return lifecycle.mainWindow() && lifecycle.mainWindow()->window().isVisible(); }))
        << "the window did not open";
    viewkit::HostingWindow& window = lifecycle.mainWindow()->window();
    EXPECT_GE(window.width(), 900);
    EXPECT_GE(window.height(), 620);
    EXPECT_EQ(model.appPage.untracked(), ostrel::AppPage::overview);
    viewkit::ViewDriver driver(window);
    ASSERT_TRUE(waitUntil([&] {
        window.layoutNow();
        return driver.find(QStringLiteral("Where your time went")) != nullptr;
    }));
    ASSERT_TRUE(waitUntil([&] { return window.isActiveWindow(); })) << "the window did not take the keyboard";

    // Ctrl for Command: Ctrl+, the settings, Ctrl+0 the overview, Ctrl+W closes.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+comma")}));
    EXPECT_TRUE(waitUntil([&] { return model.appPage.untracked() == ostrel::AppPage::general; }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+0")}));
    EXPECT_TRUE(waitUntil([&] { return model.appPage.untracked() == ostrel::AppPage::overview; }));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+w")}));
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); })) << "Ctrl+W did not close the window";

    // Reopening shows the same window on the overview.
    model.appPage = ostrel::AppPage::about;
    lifecycle.applicationShouldHandleReopen();
    EXPECT_TRUE(waitUntil([&] { return window.isVisible(); }));
    EXPECT_EQ(&lifecycle.mainWindow()->window(), &window);
    EXPECT_EQ(model.appPage.untracked(), ostrel::AppPage::overview);

    // Reopening while it shows brings it forward on the page it is on.
    model.appPage = ostrel::AppPage::general;
    lifecycle.applicationShouldHandleReopen();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(model.appPage.untracked(), ostrel::AppPage::general);
}

class SharedRecapX11Test : public modeltest::ModelTest {
protected:
    SharedRecapX11Test() { build(); }
};

TEST_F(SharedRecapX11Test, OtherProgramsReadTheSharedRecapAsAPng)
{
    bringToFront(editor);
    model->start();
    work(20 * 60);
    ASSERT_TRUE(waitFor(model->shareRecap()));
    const std::optional<QByteArray> png = platform.pasteboard.data(QStringLiteral("image/png"));
    ASSERT_TRUE(png);

    // What the model wrote, written to the desktop's clipboard, as another program reads it.
    platform::X11Pasteboard clipboard;
    clipboard.write(platform::PasteboardItem {.fileUrls = {model->shelfItems.untracked().first().url()}, .png = *png});
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"), QStringLiteral("-t"),
            QStringLiteral("image/png")});
    ASSERT_TRUE(waitUntil([&] { return xclip.state() == QProcess::NotRunning; }));
    ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    const QImage read = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    EXPECT_EQ(read.width(), 1120);
}

} // namespace
