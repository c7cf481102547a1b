// Quitting other applications against real windows on a private X server with a window manager:
// the real workspace finds them, the real process table and signals end them.
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/PidfdProcessSignals.h"
#include "Platform/Linux/ProcSystemMonitor.h"
#include "Platform/Testing/FakePlatform.h"
#include "PlatformX11Tests/WindowManager.h"
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/ModelStack.h"

#include <QDBusConnection>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace ostrel;
using testsupport::ChildProcess;
using testsupport::processEnded;
using testsupport::WindowManager;

namespace {

// The children of a process, from its task's children list.
std::vector<pid_t> childrenOf(pid_t pid)
{
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    std::vector<pid_t> children;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& child : file.readAll().simplified().split(' ')) {
            if (!child.isEmpty())
                children.push_back(child.toInt());
        }
    }
    return children;
}

platform::PlatformServices::Parts realParts()
{
    platform::PlatformServices::Parts parts = platform::FakePlatform::fakeParts();
    auto workspace
        = std::make_unique<platform::LinuxWorkspace>(QDBusConnection(QStringLiteral("none")), QStringList {});
    parts.systemMonitor = std::make_unique<platform::ProcSystemMonitor>(*workspace);
    parts.workspace = std::move(workspace);
    parts.processSignals = std::make_unique<platform::PidfdProcessSignals>();
    return parts;
}

class QuittingTest : public testing::Test, protected testsupport::ModelStack<> {
protected:
    static void SetUpTestSuite() { WindowManager::start(); }

    QuittingTest()
        : ModelStack(realParts())
    {
        buildModel().tidiedUp = [this] { ++tidied; };
    }

    // The probe's row once the workspace lists its window.
    AppMemory rowOf(const ChildProcess& probe)
    {
        std::optional<QString> path;
        EXPECT_TRUE(waitUntil([&] {
            for (const platform::RunningApplication& app : services.workspace().runningApplications()) {
                if (app.processIdentifier == probe.pid())
                    path = app.bundlePath;
            }
            return path.has_value();
        }));
        return {path, QStringLiteral("Quit probe"), 1000, 1};
    }

    std::optional<QuitState> state(const AppMemory& row) const
    {
        const auto& states = model->quitting.untracked();
        const auto found = states.find(*row.bundlePath);
        return found == states.end() ? std::nullopt : std::optional(*found);
    }

    int tidied = 0;
};

TEST_F(QuittingTest, AWindowThatClosesWhenAskedIsGoneAndItsRowWithIt)
{
    ChildProcess probe({QUIT_PROBE_PATH});
    ASSERT_EQ(probe.readLine(), "ready");
    const AppMemory row = rowOf(probe);
    ASSERT_TRUE(row.bundlePath);
    model->memory = std::vector<AppMemory> {row};
    EXPECT_TRUE(model->canQuit(row));

    model->quit(row);
    EXPECT_EQ(state(row), QuitState::quitting);
    ASSERT_TRUE(waitUntil([&] { return !state(row); }, 15000));
    EXPECT_TRUE(processEnded(probe.pid()));
    EXPECT_TRUE(model->memory.untracked().empty());
    EXPECT_EQ(tidied, 1);
}

TEST_F(QuittingTest, AProgramThatIgnoresCloseAndTerminationIsForcedWithItsChildren)
{
    ChildProcess probe({QUIT_PROBE_PATH, "--stubborn", "--children"});
    ASSERT_EQ(probe.readLine(), "ready");
    const AppMemory row = rowOf(probe);
    ASSERT_TRUE(row.bundlePath);
    ASSERT_TRUE(waitUntil([&] { return !childrenOf(probe.pid()).empty(); }));
    const pid_t child = childrenOf(probe.pid()).front();
    model->memory = std::vector<AppMemory> {row};

    model->quit(row);
    ASSERT_TRUE(waitUntil([&] { return state(row) == QuitState::notResponding; }, 15000));
    EXPECT_FALSE(processEnded(probe.pid()));
    EXPECT_EQ(model->memory.untracked().size(), 1u);
    // Asked by signal too, it still runs.
    ::kill(probe.pid(), SIGTERM);
    runFor(200);
    EXPECT_FALSE(processEnded(probe.pid()));

    model->forceQuit(row);
    EXPECT_FALSE(state(row));
    EXPECT_TRUE(model->memory.untracked().empty());
    EXPECT_EQ(tidied, 1);
    EXPECT_TRUE(waitUntil([&] { return processEnded(probe.pid()) && processEnded(child); }));
    EXPECT_TRUE(waitUntil([&] { return !model->isRunning(*row.bundlePath); }));
}

// Closing its window is not quitting for an application that lives on in the tray: it is not
// reported as quit, and Force Quit is offered.
TEST_F(QuittingTest, AnApplicationThatOnlyHidesItsWindowIsStillRunning)
{
    ChildProcess probe({QUIT_PROBE_PATH, "--tray"});
    ASSERT_EQ(probe.readLine(), "ready");
    const AppMemory row = rowOf(probe);
    ASSERT_TRUE(row.bundlePath);
    model->memory = std::vector<AppMemory> {row};

    model->quit(row);
    ASSERT_TRUE(waitUntil([&] { return state(row) == QuitState::notResponding; }, 15000));
    EXPECT_FALSE(model->isRunning(*row.bundlePath)) << "its window is gone";
    EXPECT_FALSE(processEnded(probe.pid()));
    EXPECT_EQ(model->memory.untracked().size(), 1u);
    EXPECT_EQ(tidied, 0);

    model->forceQuit(row);
    EXPECT_TRUE(waitUntil([&] { return processEnded(probe.pid()); }));
    EXPECT_EQ(tidied, 1);
}

TEST_F(QuittingTest, OurOwnAndOtherUsersProcessesAreRefused)
{
    const AppMemory own {services.workspace().currentApplication().bundlePath, QStringLiteral("Tavrin"), 1000, 1};
    EXPECT_FALSE(model->canQuit(own));
    EXPECT_FALSE(model->canQuit(AppMemory {std::nullopt, QStringLiteral("System & background"), 1000, 40}));

    platform::PidfdProcessSignals sender;
    EXPECT_TRUE(sender.kill({getpid(), 1, 0, -1}).empty());

    if (getuid() != 0)
        GTEST_SKIP() << "starting another user's process needs root";
    const pid_t other = fork();
    if (other == 0) {
        if (setuid(65534) != 0)
            _exit(1);
        execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_TRUE(waitUntil([&] {
        QFile status(QStringLiteral("/proc/%1/status").arg(other));
        return status.open(QIODevice::ReadOnly) && status.readAll().contains("Uid:\t65534");
    }));
    EXPECT_TRUE(sender.kill({other}).empty());
    EXPECT_TRUE(sender.terminate({other}).empty());
    runFor(100);
    EXPECT_FALSE(processEnded(other));
    ::kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
}

} // namespace
