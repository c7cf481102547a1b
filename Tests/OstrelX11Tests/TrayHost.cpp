#include "OstrelX11Tests/TrayHost.h"

#include "Platform/Linux/X11Display.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>

#include <X11/Xlib.h>

namespace testsupport {

namespace {

bool hasOwner(const char* selection)
{
    const platform::X11Display display;
    if (!display.isOpen())
        return false;
    return XGetSelectionOwner(display.get(), XInternAtom(display.get(), selection, False)) != None;
}

bool xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

} // namespace

TrayHost::TrayHost()
    : m_windowManager(std::make_unique<ChildProcess>(std::vector<std::string> {"openbox", "--sm-disable"}))
{
    // The window manager first, so that the panel finds it and takes its place on the screen.
    EXPECT_TRUE(waitUntil([] { return hasOwner("WM_S0"); }, 20000)) << "openbox did not start";
    m_panel = std::make_unique<ChildProcess>(std::vector<std::string> {"tint2", "-c", "/etc/xdg/tint2/tint2rc"});
    EXPECT_TRUE(waitUntil([] { return hasOwner("_NET_SYSTEM_TRAY_S0"); }, 20000)) << "tint2 did not open its tray";
}

bool TrayHost::openMenu(const QSystemTrayIcon& item, const QMenu& menu)
{
    const auto rightClickOpensTheMenu = [&] {
        const QPoint centre = item.geometry().center();
        if (!xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())})
            || !item.geometry().contains(QCursor::pos()))
            return false;
        if (xdotool({QStringLiteral("click"), QStringLiteral("3")})
            && waitUntil([&] { return menu.isVisible(); }, 3000))
            return true;
        // A click beside the icon may have opened the window manager's menu instead.
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
        return false;
    };
    return waitUntil(rightClickOpensTheMenu, 60000);
}

} // namespace testsupport
