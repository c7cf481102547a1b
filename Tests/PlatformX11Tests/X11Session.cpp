#include "PlatformX11Tests/X11Session.h"

#include "Platform/Linux/X11Display.h"
#include "Support/EventWait.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>

namespace testsupport {

namespace {

bool isClient(const platform::X11Display& display, unsigned long window)
{
    const std::vector<unsigned long> clients = display.items(display.root(), "_NET_CLIENT_LIST", XA_WINDOW);
    return std::find(clients.begin(), clients.end(), window) != clients.end();
}

} // namespace

std::unique_ptr<ChildProcess> WindowManager::s_openbox;

void WindowManager::start()
{
    if (s_openbox)
        return;
    s_openbox = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"});
    const platform::X11Display display;
    ASSERT_TRUE(display.isOpen());
    // Openbox names itself on the root window before its start-up ends, and a window mapped in
    // between can be lost; it is ready once it manages a probe window, mapped again until it does.
    Display* x = display.get();
    const Window probe = XCreateSimpleWindow(x, display.root(), 0, 0, 10, 10, 0, 0, 0);
    const auto managed = [&] {
        XMapWindow(x, probe);
        XSync(x, False);
        return isClient(display, probe);
    };
    EXPECT_TRUE(waitUntil(managed, 20000));
    XDestroyWindow(x, probe);
    XSync(x, False);
}

void WindowManager::stop()
{
    s_openbox.reset();
}

TestWindow::TestWindow(const QString& instance, const QString& windowClass, const QStringList& options)
    : m_process([&] {
        std::vector<std::string> argv{"/usr/bin/python3", TAVRIN_SOURCE_DIR "/Tests/PlatformX11Tests/TestWindow.py",
                                      "--instance", instance.toStdString(), "--class", windowClass.toStdString()};
        for (const QString& option : options)
            argv.push_back(option.toStdString());
        return argv;
    }())
    , m_id(std::stoul(m_process.readLine(20000)))
{
    // Mapped is not yet managed: wait until the window manager lists the window as a client.
    const platform::X11Display display;
    EXPECT_TRUE(waitUntil([&] { return isClient(display, m_id); }));
}

void TestWindow::activate() const
{
    EXPECT_TRUE(run({"xdotool", "windowactivate", "--sync", std::to_string(m_id)}));
}

bool run(const std::vector<std::string>& argv)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (const auto& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool hasExited(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state follows the command name in parentheses: "1234 (python3) Z ...".
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace testsupport
