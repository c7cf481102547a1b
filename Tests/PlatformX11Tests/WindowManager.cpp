#include "PlatformX11Tests/WindowManager.h"

#include "Platform/Linux/X11Display.h"
#include "Support/EventLoop.h"

#include <QProcess>

#include <algorithm>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace testsupport {

std::unique_ptr<ChildProcess> WindowManager::s_openbox;

void WindowManager::start()
{
    if (s_openbox)
        return;
    s_openbox = std::make_unique<ChildProcess>(std::vector<std::string> {"openbox", "--sm-disable"});
    const platform::X11Display display;
    ASSERT_TRUE(display.isOpen());
    // Openbox names itself on the root window before its start-up ends, and a window mapped in
    // between can be lost; it is ready once it manages a probe window, mapped again until it does.
    Display* x = display.get();
    const Window probe = XCreateSimpleWindow(x, display.root(), 0, 0, 10, 10, 0, 0, 0);
    EXPECT_TRUE(waitUntil(
        [&] {
            XMapWindow(x, probe);
            XSync(x, False);
            return manages(probe);
        },
        20000));
    XDestroyWindow(x, probe);
    XSync(x, False);
}

void WindowManager::stop()
{
    s_openbox.reset();
}

bool WindowManager::manages(unsigned long window)
{
    const platform::X11Display display;
    const std::vector<unsigned long> clients = display.items(display.root(), "_NET_CLIENT_LIST", XA_WINDOW);
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

bool WindowManager::xdotool(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::execute(QStringLiteral("xdotool"), list) == 0;
}

} // namespace testsupport
