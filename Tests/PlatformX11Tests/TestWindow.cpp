#include "PlatformX11Tests/TestWindow.h"

#include "PlatformX11Tests/WindowManager.h"
#include "Support/EventLoop.h"

#include <gtest/gtest.h>

namespace testsupport {

namespace {

std::vector<std::string> command(const QString& instance, const QString& windowClass, const QStringList& options)
{
    std::vector<std::string> argv {"/usr/bin/python3", TAVRIN_SOURCE_DIR "/Tests/PlatformX11Tests/TestWindow.py",
        "--instance", instance.toStdString(), "--class", windowClass.toStdString()};
    for (const QString& option : options)
        argv.push_back(option.toStdString());
    return argv;
}

} // namespace

TestWindow::TestWindow(
    const QString& instance, const QString& windowClass, const QStringList& options, EventLoop eventLoop)
    : m_process(command(instance, windowClass, options))
    , m_id(std::stoul(m_process.readLine(20000)))
{
    // Mapped is not yet managed: wait until the window manager lists the window as a client.
    const auto managed = [&] { return WindowManager::manages(m_id); };
    if (eventLoop == EventLoop::turns) {
        EXPECT_TRUE(waitUntil(managed));
        return;
    }
    const QDeadlineTimer deadline(10000);
    while (!managed() && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(managed());
}

void TestWindow::activate() const
{
    EXPECT_TRUE(WindowManager::xdotool({"windowactivate", "--sync", std::to_string(m_id)}));
}

bool TestWindow::hasExited() const
{
    return processEnded(pid());
}

} // namespace testsupport
