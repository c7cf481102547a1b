// The tray item on a real desktop: it docks in tint2's tray, and its menu works with the mouse.
#include "Ostrel/App/AppLifecycle.h"
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/MenuBar/StatusItemController.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelX11Tests/TrayHost.h"
#include "Platform/Testing/FakePlatform.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/EventLoop.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>

namespace {

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool moveTo(const QPoint& point)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
}

QAction* actionTitled(const QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

// The centre of a menu item on the screen.
QPoint centreOf(const QMenu& menu, QAction* action)
{
    return menu.mapToGlobal(menu.actionGeometry(action).center());
}

TEST(TrayItem, DocksInTheTrayAndStartsACountdownFromItsMenu)
{
    testsupport::TrayHost desktop;
    testsupport::TemporaryHome home;
    platform::FakePlatform platform;
    platform::MemorySecretStore secrets;
    ostrel::FakeDialogs dialogs;
    ostrel::SystemClock clock;
    ostrel::AppLifecycle lifecycle(platform.services(), clock, secrets, dialogs);
    ASSERT_TRUE(lifecycle.applicationDidFinishLaunching());
    QSystemTrayIcon* item = lifecycle.statusItem()->item();
    ASSERT_NE(item, nullptr);

    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    ASSERT_TRUE(waitUntil([&] { return item->geometry().isValid() && !item->geometry().isEmpty(); }))
        << "the icon never docked";

    // A right click opens the menu, built for this opening.
    QMenu& menu = *item->contextMenu();
    ASSERT_TRUE(testsupport::TrayHost::openMenu(*item, menu)) << "no menu on a right click";
    QStringList titles;
    for (QAction* action : menu.actions())
        titles << (action->isSeparator() ? QStringLiteral("—") : action->text());
    EXPECT_EQ(titles,
        (QStringList {QStringLiteral("Open Tavrin"), QStringLiteral("Start timer"), QStringLiteral("Export to Excel"),
            QStringLiteral("Open Tavrin"), QStringLiteral("Settings…"), QStringLiteral("—"),
            QStringLiteral("Quit Tavrin")}));

    // Hovering "Start timer" opens its presets; clicking one starts the countdown.
    QAction* start = actionTitled(menu, QStringLiteral("Start timer"));
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(moveTo(centreOf(menu, start)));
    QMenu& presets = *start->menu();
    ASSERT_TRUE(waitUntil([&] { return presets.isVisible(); })) << "the presets did not open";
    QAction* quarter = actionTitled(presets, QStringLiteral("15 minutes"));
    ASSERT_NE(quarter, nullptr);
    // Along the presets' own row first, so the pointer never crosses another item of the menu.
    const QRect first = presets.actionGeometry(presets.actions().first());
    ASSERT_TRUE(moveTo(presets.mapToGlobal(QPoint(first.left() + 4, first.center().y()))));
    ASSERT_TRUE(moveTo(centreOf(presets, quarter)));
    ASSERT_TRUE(waitUntil([&] { return presets.activeAction() == quarter; })) << "the pointer never reached the preset";
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));

    ostrel::AppModel& model = *lifecycle.model();
    ASSERT_TRUE(waitUntil([&] { return model.timer.untracked().has_value(); })) << "no countdown started";
    EXPECT_NEAR(model.timer.untracked()->remaining(clock.now()), 15 * 60, 10);
    EXPECT_TRUE(waitUntil([&] {
        return item->toolTip().endsWith(QStringLiteral("15m")) || item->toolTip().endsWith(QStringLiteral("14m"));
    })) << item->toolTip().toStdString();
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
