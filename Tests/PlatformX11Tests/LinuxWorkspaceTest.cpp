#include "Platform/Linux/LinuxSystemEvents.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Platform/Linux/X11RootWatcher.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Support/DesktopEntryFolder.h"
#include "PlatformX11Tests/ServerGrab.h"
#include "PlatformX11Tests/TestWindow.h"
#include "PlatformX11Tests/WindowManager.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace platform;
using namespace testsupport;

namespace {

// Switches between the first two desktops until `events` announces a switch: the watch starts on
// a worker, so a switch before it is up goes unheard.
bool desktopSwitchIsHeard(SystemEvents& events)
{
    int changes = 0;
    const QMetaObject::Connection heard
        = QObject::connect(&events, &SystemEvents::activeDesktopChanged, [&] { ++changes; });
    int desktop = 0;
    const bool switched = waitUntil([&] {
        desktop = 1 - desktop;
        WindowManager::xdotool({"set_desktop", std::to_string(desktop)});
        return waitUntil([&] { return changes > 0; }, 100);
    });
    WindowManager::xdotool({"set_desktop", "0"});
    QObject::disconnect(heard);
    return switched;
}

class LinuxWorkspaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { WindowManager::start(); }
    static void TearDownTestSuite() { WindowManager::stop(); }

    void SetUp() override
    {
        apps.add("tavrin-test-editor.desktop", "Name=Test Editor\nStartupWMClass=EditorClass");
        apps.add("google-chrome.desktop", "Name=Google Chrome\nStartupWMClass=Google-chrome");
        apps.add("org.example.Gtk.desktop", "Name=Gtk Example");
        apps.add("helper.desktop", "Name=Helper\nNoDisplay=true");
    }

    std::unique_ptr<LinuxWorkspace> makeWorkspace()
    {
        auto workspace = std::make_unique<LinuxWorkspace>(QDBusConnection::sessionBus(), QStringList {apps.path()});
        QObject::connect(workspace.get(), &Workspace::applicationActivated,
            [this](const RunningApplication& app) { activated << app; });
        QObject::connect(workspace.get(), &Workspace::applicationLaunched,
            [this](const RunningApplication& app) { launched << app; });
        QObject::connect(workspace.get(), &Workspace::activeApplicationCleared, [this] { ++cleared; });
        return workspace;
    }
    // One whose first reading is in, so that it knows what runs and what is in front.
    std::unique_ptr<LinuxWorkspace> readyWorkspace()
    {
        auto workspace = makeWorkspace();
        EXPECT_TRUE(waitUntil([&] { return workspace->isReady(); }));
        return workspace;
    }

    // Waits until the workspace has the process `pid` in front.
    static bool comesToFront(const LinuxWorkspace& workspace, pid_t pid)
    {
        return waitUntil([&] {
            const auto front = workspace.frontmostApplication();
            return front && front->processIdentifier == pid;
        });
    }

    static std::optional<RunningApplication> find(const QList<RunningApplication>& apps, pid_t pid)
    {
        for (const RunningApplication& app : apps) {
            if (app.processIdentifier == pid)
                return app;
        }
        return std::nullopt;
    }

    DesktopEntryFolder apps;
    QList<RunningApplication> activated;
    QList<RunningApplication> launched;
    int cleared = 0;
};

TEST_F(LinuxWorkspaceTest, TheFrontmostApplicationFollowsActivationWithItsDesktopIdentity)
{
    const TestWindow editor("editor", "EditorClass");
    const TestWindow chrome("google-chrome", "Google-chrome");
    // Settled before the workspace starts: the window manager may still be focusing new windows.
    chrome.activate();
    // Its first reading in: an activation before it listens is the start, which is no news.
    auto workspace = readyWorkspace();

    editor.activate();
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 1; }));
    const RunningApplication front = activated.last();
    EXPECT_EQ(front.processIdentifier, editor.pid());
    EXPECT_EQ(front.bundleIdentifier, QStringLiteral("tavrin-test-editor"));
    EXPECT_EQ(front.localizedName, QStringLiteral("Test Editor"));
    EXPECT_EQ(front.bundlePath, apps.path() + "/tavrin-test-editor.desktop");
    EXPECT_TRUE(front.isRegular);
    EXPECT_EQ(workspace->frontmostApplication(), front);

    chrome.activate();
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 2; }));
    EXPECT_EQ(activated.last().bundleIdentifier, QStringLiteral("com.google.Chrome"));
    EXPECT_EQ(activated.last().processIdentifier, chrome.pid());
}

// The first reading runs on a worker while the main thread goes on; an application that came to
// the front meanwhile is announced, and whoever was told that none was in front hears of the one
// that is once it is known.
TEST_F(LinuxWorkspaceTest, WhatComesToTheFrontWhileTheFirstReadingRunsIsAnnounced)
{
    const TestWindow editor("editor", "EditorClass");
    const TestWindow chrome("google-chrome", "Google-chrome");
    const struct {
        const char* what;
        bool askedEarly;
        bool switched;
        const char* announced; // empty: nothing
    } cases[] = {
        {"nothing happens", false, false, ""},
        {"asked early", true, false, "com.google.Chrome"},
        {"another window activated", false, true, "tavrin-test-editor"},
        {"asked early, then another window activated", true, true, "tavrin-test-editor"},
    };
    for (const auto& c : cases) {
        chrome.activate();
        activated.clear();
        cleared = 0;
        auto workspace = makeWorkspace();
        if (c.askedEarly) {
            EXPECT_FALSE(workspace->frontmostApplication()) << c.what << ": nothing is known yet";
        }
        // The main thread does not turn its event loop until the window manager has switched.
        if (c.switched)
            editor.activate();
        ASSERT_TRUE(waitUntil([&] { return workspace->isReady(); })) << c.what;
        runFor(300);
        QStringList announced;
        for (const RunningApplication& application : std::as_const(activated))
            announced << application.bundleIdentifier.value_or(QString());
        EXPECT_EQ(announced, c.announced[0] ? QStringList {QString::fromUtf8(c.announced)} : QStringList()) << c.what;
        EXPECT_EQ(cleared, 0) << c.what;
        EXPECT_EQ(workspace->frontmostApplication()->processIdentifier, c.switched ? editor.pid() : chrome.pid())
            << c.what;
    }
}

// The fake announces activations by the same rule as the real workspace.
TEST_F(LinuxWorkspaceTest, TheFakeAnnouncesTheSameActivationsOnTheSameScript)
{
    const TestWindow editor("editor", "EditorClass");
    const TestWindow chrome("google-chrome", "Google-chrome");
    chrome.activate();
    auto workspace = readyWorkspace();
    FakeWorkspace fake;
    // Both start with the same application in front.
    const std::optional<RunningApplication> initial = workspace->frontmostApplication();
    ASSERT_TRUE(initial);
    fake.activate(*initial);
    const auto announcedFront = [&] { return activated.isEmpty() ? initial : std::optional(activated.last()); };
    QList<RunningApplication> fakeActivated;
    QObject::connect(
        &fake, &Workspace::applicationActivated, [&](const RunningApplication& app) { fakeActivated << app; });

    const TestWindow* script[] = {&editor, &editor, &chrome, &editor};
    for (const TestWindow* window : script) {
        window->activate();
        // Each step waits until the real workspace has announced the window's application.
        ASSERT_TRUE(waitUntil([&] { return announcedFront() && announcedFront()->processIdentifier == window->pid(); }))
            << "wanted " << window->pid() << ", announced "
            << (announcedFront() ? announcedFront()->processIdentifier : 0) << " after " << activated.size()
            << ", in front " << workspace->frontmostApplication().value_or(RunningApplication {}).processIdentifier;
        fake.activate(*workspace->frontmostApplication());
    }
    runFor(200);
    EXPECT_EQ(activated, fakeActivated);
    EXPECT_EQ(activated[activated.size() - 2].processIdentifier, chrome.pid());
}

TEST_F(LinuxWorkspaceTest, ANewWindowOfANewProcessIsALaunchAndListedAsRunning)
{
    const TestWindow editor("editor", "EditorClass");
    auto workspace = makeWorkspace();
    const TestWindow gtk("gtk-example", "Gtk-example", {"--gtk-id", "org.example.Gtk"});
    const TestWindow panel("panel", "PanelClass", {"--type", "DOCK"});

    ASSERT_TRUE(waitUntil([&] { return find(launched, gtk.pid()) && find(launched, panel.pid()); }));
    EXPECT_FALSE(find(launched, editor.pid())) << "an application already running was announced";
    EXPECT_EQ(find(launched, gtk.pid())->bundleIdentifier, QStringLiteral("org.example.Gtk"));

    const QList<RunningApplication> running = workspace->runningApplications();
    ASSERT_TRUE(find(running, editor.pid()));
    EXPECT_TRUE(find(running, editor.pid())->isRegular);
    ASSERT_TRUE(find(running, panel.pid()));
    EXPECT_FALSE(find(running, panel.pid())->isRegular);
    EXPECT_EQ(find(running, gtk.pid())->localizedName, QStringLiteral("Gtk Example"));
}

// A window that comes while the workspace is being built, before its first reading, is as much a
// launch as one that comes after: the reading tells it from those there at the start.
TEST_F(LinuxWorkspaceTest, AWindowThatComesBeforeTheFirstReadingIsALaunch)
{
    const TestWindow editor("editor", "EditorClass");
    const struct {
        const char* what;
        bool readFirst;
    } cases[] = {
        {"the first reading waits for the main thread, which waits for the window", false},
        {"the first reading is in before the window comes", true},
    };
    for (const auto& c : cases) {
        launched.clear();
        auto workspace = makeWorkspace();
        if (c.readFirst) {
            ASSERT_TRUE(waitUntil([&] { return workspace->isReady(); })) << c.what;
        }
        const TestWindow late("late", "LateClass", {}, TestWindow::EventLoop::held);
        ASSERT_TRUE(waitUntil([&] { return find(workspace->runningApplications(), late.pid()).has_value(); }))
            << c.what;
        runFor(200);
        EXPECT_TRUE(find(launched, late.pid())) << c.what;
        EXPECT_FALSE(find(launched, editor.pid())) << c.what << ": an application already running was announced";
        EXPECT_EQ(launched.size(), 1) << c.what;
    }
}

// The workspace and the desktop's events are built while another client holds the server: neither
// waits for it, and both hear what changes once it answers.
TEST_F(LinuxWorkspaceTest, BuildingTheWatchersLeavesTheEventLoopTurningWhileTheServerIsHeld)
{
    const TestWindow editor("editor", "EditorClass");
    editor.activate();
    SessionBus bus;
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "held-server-test");
    std::unique_ptr<LinuxWorkspace> workspace;
    std::unique_ptr<LinuxSystemEvents> events;
    {
        const ServerGrab grab(std::chrono::milliseconds(1000));
        workspace = makeWorkspace();
        events = std::make_unique<LinuxSystemEvents>(
            LinuxSystemEvents::Sources {connection, connection, {}, "/etc/localtime"});
        runFor(200);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
        EXPECT_FALSE(workspace->isReady());
    }
    ASSERT_TRUE(comesToFront(*workspace, editor.pid()));
    EXPECT_TRUE(desktopSwitchIsHeard(*events));
    events.reset();
    QDBusConnection::disconnectFromBus("held-server-test");
}

TEST_F(LinuxWorkspaceTest, AnEntryInstalledLaterGivesARunningWindowItsIdentity)
{
    const TestWindow late("late", "LateClass");
    auto workspace = readyWorkspace();
    ASSERT_TRUE(find(workspace->runningApplications(), late.pid()));
    EXPECT_EQ(find(workspace->runningApplications(), late.pid())->bundleIdentifier, QStringLiteral("lateclass"));

    apps.add("tavrin-test-late.desktop", "Name=Late Arrival\nStartupWMClass=LateClass");
    EXPECT_TRUE(waitUntil([&] {
        const auto app = find(workspace->runningApplications(), late.pid());
        return app && app->localizedName == QStringLiteral("Late Arrival");
    }));
    EXPECT_EQ(
        find(workspace->runningApplications(), late.pid())->bundlePath, apps.path() + "/tavrin-test-late.desktop");
    EXPECT_TRUE(launched.isEmpty()) << "a new identity is no launch";
}

TEST_F(LinuxWorkspaceTest, BringingToFrontActivatesTheApplicationsWindow)
{
    const TestWindow editor("editor", "EditorClass");
    const TestWindow chrome("google-chrome", "Google-chrome");
    chrome.activate();
    auto workspace = makeWorkspace();
    ASSERT_TRUE(comesToFront(*workspace, chrome.pid()));
    const auto editorApp = find(workspace->runningApplications(), editor.pid());
    ASSERT_TRUE(editorApp);

    EXPECT_TRUE(workspace->bringToFront(*editorApp));
    EXPECT_TRUE(waitUntil([&] { return !activated.isEmpty() && activated.last().processIdentifier == editor.pid(); }));
    EXPECT_FALSE(workspace->bringToFront(RunningApplication {999'999, std::nullopt, std::nullopt, std::nullopt, true}))
        << "a process without a window";
}

TEST_F(LinuxWorkspaceTest, APoliteQuitClosesTheWindowsAndOneThatIgnoresItKeepsRunning)
{
    const TestWindow polite("polite", "PoliteClass");
    const TestWindow stubborn("stubborn", "StubbornClass", {"--ignore-close"});
    auto workspace = readyWorkspace();
    const auto politeApp = find(workspace->runningApplications(), polite.pid());
    const auto stubbornApp = find(workspace->runningApplications(), stubborn.pid());
    ASSERT_TRUE(politeApp && stubbornApp);

    EXPECT_TRUE(workspace->terminate(*politeApp));
    EXPECT_TRUE(workspace->terminate(*stubbornApp));
    EXPECT_TRUE(waitUntil([&] { return polite.hasExited(); }));
    runFor(300);
    EXPECT_FALSE(stubborn.hasExited());
}

TEST_F(LinuxWorkspaceTest, OurOwnWindowInFrontIsTheCurrentApplication)
{
    auto workspace = readyWorkspace();
    const TestWindow editor("editor", "EditorClass");
    editor.activate();
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 1; }));

    QWidget own;
    own.resize(200, 100);
    own.show();
    ASSERT_TRUE(waitUntil([&] { return own.isVisible() && own.windowHandle()->isExposed(); }));
    EXPECT_TRUE(WindowManager::xdotool({"windowactivate", "--sync", std::to_string(own.winId())}));
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 2; }));
    const RunningApplication current = workspace->currentApplication();
    EXPECT_EQ(activated.last().processIdentifier, getpid());
    EXPECT_EQ(activated.last().bundleIdentifier, current.bundleIdentifier);
    EXPECT_EQ(activated.last().localizedName, current.localizedName);
}

// A task bar names a window by its group when the window itself says nothing; a window that nothing
// names, or one that is gone, is no application in front.
TEST_F(LinuxWorkspaceTest, AWindowIsNamedByItsGroupElseNothingIsInFront)
{
    const TestWindow editor("editor", "EditorClass");
    editor.activate();
    // Its first reading in: a window come to the front before it is the start, which is no news.
    auto workspace = readyWorkspace();

    const TestWindow grouped("editor", "EditorClass", {"--leader"});
    grouped.activate();
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 1; }));
    EXPECT_EQ(activated.last().bundleIdentifier, QStringLiteral("tavrin-test-editor"));
    EXPECT_EQ(activated.last().processIdentifier, grouped.pid());

    const TestWindow nameless("nameless", "NamelessClass", {"--no-pid", "--no-class"});
    nameless.activate();
    ASSERT_TRUE(waitUntil([&] { return cleared == 1; }));
    EXPECT_FALSE(workspace->frontmostApplication());
    EXPECT_EQ(activated.size(), 1);

    editor.activate();
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 2; }));
    EXPECT_EQ(activated.last().processIdentifier, editor.pid());
    // Closed while in front: the window manager may go on naming the window that is gone.
    ASSERT_TRUE(WindowManager::xdotool({"windowclose", std::to_string(editor.id())}));
    ASSERT_TRUE(waitUntil([&] { return cleared == 2 || activated.size() == 3; }));
    if (activated.size() == 3)
        EXPECT_NE(activated.last().processIdentifier, editor.pid()) << "another window took the focus";
    else
        EXPECT_FALSE(workspace->frontmostApplication());
}

TEST_F(LinuxWorkspaceTest, AWindowThatNamesItselfAfterComingToTheFrontIsNamedOnceItDoes)
{
    const TestWindow late("late", "LateClass", {"--no-pid", "--no-class"});
    late.activate();
    auto workspace = makeWorkspace();
    ASSERT_TRUE(waitUntil([&] { return workspace->frontWindowTitle() == QStringLiteral("late"); }));
    EXPECT_FALSE(workspace->frontmostApplication()) << "it names nothing yet";
    {
        // Asked again while it stays as it is, the server is not asked.
        const ServerGrab grab(std::chrono::milliseconds(1500));
        EXPECT_FALSE(workspace->frontmostApplication());
        EXPECT_FALSE(grab.released()) << "the server was asked";
    }

    ASSERT_TRUE(WindowManager::xdotool(
        {"set_window", "--classname", "editor", "--class", "EditorClass", std::to_string(late.id())}));
    // Heard from the window itself, with no change on the root window.
    ASSERT_TRUE(waitUntil([&] { return !activated.isEmpty(); })) << "what the window first said is kept";
    EXPECT_EQ(activated.last().bundleIdentifier, QStringLiteral("tavrin-test-editor"));
    EXPECT_EQ(workspace->frontmostApplication()->bundleIdentifier, QStringLiteral("tavrin-test-editor"));
}
// The application in front is the one followed from the window manager's announcements: asking
// for it sends nothing to the server, which another client holds grabbed meanwhile.
TEST_F(LinuxWorkspaceTest, TheFrontmostApplicationIsAnsweredWithoutAskingTheServer)
{
    const TestWindow editor("editor", "EditorClass");
    editor.activate();
    auto workspace = makeWorkspace();
    ASSERT_TRUE(comesToFront(*workspace, editor.pid()));

    const ServerGrab grab(std::chrono::milliseconds(1500));
    const std::optional<RunningApplication> front = workspace->frontmostApplication();
    EXPECT_FALSE(grab.released()) << "the server was asked";
    ASSERT_TRUE(front);
    EXPECT_EQ(front->bundleIdentifier, QStringLiteral("tavrin-test-editor"));
}

// The window in front is read off the main thread: a change heard while another client holds the
// server grabbed leaves the event loop turning, and is announced once the server answers.
TEST_F(LinuxWorkspaceTest, AChangeOfTheWindowInFrontIsReadWithoutHoldingUpTheEventLoop)
{
    const TestWindow editor("editor", "EditorClass");
    const TestWindow chrome("google-chrome", "Google-chrome");
    editor.activate();
    auto workspace = readyWorkspace();
    ASSERT_TRUE(comesToFront(*workspace, editor.pid()));
    activated.clear();
    X11RootWatcher heard({QByteArrayLiteral("_NET_ACTIVE_WINDOW")});
    bool changed = false;
    QObject::connect(&heard, &X11RootWatcher::propertyChanged, [&] { changed = true; });
    ASSERT_TRUE(waitUntil([&] { return heard.isListening(); }));
    {
        // What the window manager does at an activation, done by the client that holds the server.
        const ServerGrab grab(std::chrono::milliseconds(1500), [&](const X11Display& x) {
            const long window = long(chrome.id());
            XChangeProperty(x.get(), x.root(), x.atom("_NET_ACTIVE_WINDOW"), XA_WINDOW, 32, PropModeReplace,
                reinterpret_cast<const unsigned char*>(&window), 1);
        });
        ASSERT_TRUE(waitUntil([&] { return changed; }));
        runFor(200);
        EXPECT_FALSE(grab.released()) << "the main thread waited for the server";
        EXPECT_TRUE(activated.isEmpty());
    }
    ASSERT_TRUE(waitUntil([&] { return !activated.isEmpty(); }));
    EXPECT_EQ(activated.last().processIdentifier, chrome.pid());
    EXPECT_EQ(workspace->frontmostApplication()->processIdentifier, chrome.pid());
}

// The front window's title is followed as it changes, and answered without asking the server.
TEST_F(LinuxWorkspaceTest, TheFrontWindowsTitleFollowsItsChanges)
{
    const TestWindow editor("editor", "EditorClass");
    editor.activate();
    auto workspace = readyWorkspace();
    ASSERT_TRUE(waitUntil([&] { return workspace->frontWindowTitle() == QStringLiteral("editor"); }));

    ASSERT_TRUE(WindowManager::xdotool({"set_window", "--name", "Draft 2", std::to_string(editor.id())}));
    ASSERT_TRUE(waitUntil([&] { return workspace->frontWindowTitle() == QStringLiteral("Draft 2"); }));
    const ServerGrab grab(std::chrono::milliseconds(1500));
    EXPECT_EQ(workspace->frontWindowTitle(), QStringLiteral("Draft 2"));
    EXPECT_FALSE(grab.released()) << "the server was asked";
}

TEST_F(LinuxWorkspaceTest, AQuitNeverTouchesThisProcess)
{
    auto workspace = makeWorkspace();
    RunningApplication self;
    self.processIdentifier = getpid();
    EXPECT_FALSE(workspace->terminate(self));
}

// Whether the application in front fills a screen is read as it comes to the front and as its
// window changes state, and answered without asking the server.
TEST_F(LinuxWorkspaceTest, AFullScreenWindowMakesTheApplicationInFrontFullScreen)
{
    const TestWindow normal("normal", "NormalClass");
    const TestWindow movie("movie", "MovieClass", {"--fullscreen"});
    auto workspace = readyWorkspace();
    const auto normalApp = find(workspace->runningApplications(), normal.pid());
    const auto movieApp = find(workspace->runningApplications(), movie.pid());
    ASSERT_TRUE(normalApp && movieApp);

    movie.activate();
    ASSERT_TRUE(comesToFront(*workspace, movie.pid()));
    EXPECT_TRUE(waitUntil([&] { return workspace->isFullscreen(*movieApp); }));
    EXPECT_FALSE(workspace->isFullscreen(*normalApp)) << "only the application in front";

    normal.activate();
    ASSERT_TRUE(comesToFront(*workspace, normal.pid()));
    EXPECT_TRUE(waitUntil([&] { return !workspace->isFullscreen(*normalApp); }));
    // Made full-screen as a window's own button asks the window manager to.
    const X11Display x;
    x.sendToRoot(normal.id(), "_NET_WM_STATE", {1, long(x.atom("_NET_WM_STATE_FULLSCREEN")), 0, 1});
    EXPECT_TRUE(waitUntil([&] { return workspace->isFullscreen(*normalApp); }));
    const ServerGrab grab(std::chrono::milliseconds(500));
    EXPECT_TRUE(workspace->isFullscreen(*normalApp));
    EXPECT_FALSE(workspace->isFullscreen(*movieApp));
    EXPECT_FALSE(grab.released()) << "the server was asked";
}

TEST(LinuxSystemEventsX11Test, SwitchingTheCurrentDesktopIsAnnounced)
{
    WindowManager::start();
    SessionBus bus;
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "desktop-test");
    LinuxSystemEvents events(LinuxSystemEvents::Sources {connection, connection, {}, "/etc/localtime"});
    EXPECT_TRUE(desktopSwitchIsHeard(events));
    QDBusConnection::disconnectFromBus("desktop-test");
}

} // namespace
