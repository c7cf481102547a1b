// The model's ten-second tick as the running application makes it: the Linux platform services
// on a private X server (Xvfb, Openbox managing one client window) and session bus, the system
// clock and calendar, and a database file in a temporary home. Reports the CPU time of one tick
// while nobody is at the keyboard (away) and while the user works (input before every tick, the
// client window in front, a session open).
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Testing/FakeDialogs.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/Linux/LinuxPlatform.h"
#include "Platform/Testing/MemorySecretStore.h"

#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "Support/TemporaryHome.h"
#include "Support/XvfbServer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace ostrel;

namespace {

// The desktop the application runs on: X server, session bus, window manager, one client window in
// front.
struct Desktop {
    Desktop()
    {
        display = XOpenDisplay(nullptr);
        // The window manager gives the focus to windows mapped once it runs.
        const Atom manager = XInternAtom(display, "WM_S0", False);
        if (!waitUntil([&] { return XGetSelectionOwner(display, manager) != None; }, 20000))
            throw std::runtime_error("openbox did not start");
        client = std::make_unique<testsupport::ChildProcess>(
            std::vector<std::string> {"xmessage", "-geometry", "300x100+50+50", "Working"});
        // The client window, once managed, is brought to the front as a pager would.
        Window window = None;
        if (!waitUntil([&] { return (window = firstWindow("_NET_CLIENT_LIST")) != None; }, 20000))
            throw std::runtime_error("the client window did not appear");
        XEvent activate {};
        activate.xclient.type = ClientMessage;
        activate.xclient.window = window;
        activate.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        activate.xclient.format = 32;
        activate.xclient.data.l[0] = 2;
        XSendEvent(
            display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &activate);
        XFlush(display);
        if (!waitUntil([&] { return firstWindow("_NET_ACTIVE_WINDOW") == window; }, 20000))
            throw std::runtime_error("no window came to the front");
    }
    ~Desktop() { XCloseDisplay(display); }

    // The first window a root property lists; None when it lists none.
    Window firstWindow(const char* property) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        Window found = None;
        if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, property, False), 0, 1, False,
                XA_WINDOW, &type, &format, &count, &after, &data)
                == Success
            && count == 1)
            found = *reinterpret_cast<Window*>(data);
        if (data)
            XFree(data);
        return found;
    }

    // A pointer move: the idle reading starts again from zero.
    void input()
    {
        XTestFakeRelativeMotionEvent(display, (++moves % 2) ? 1 : -1, 0, CurrentTime);
        XSync(display, False);
    }

    testsupport::XvfbServer server;
    // The process keeps its one connection to the session bus, so the bus lives as long.
    testsupport::SessionBus bus;
    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    std::unique_ptr<testsupport::ChildProcess> client;
    Display* display = nullptr;
    int moves = 0;
};

// One desktop for every benchmark of the run.
Desktop& desktop()
{
    static Desktop shared;
    return shared;
}

struct RunningModel {
    explicit RunningModel(qint64 awayMinutes)
    {
        model.updateSettings([&](AppSettings& s) { s.awayMinutes = awayMinutes; });
        model.start();
    }

    Desktop& desktop = ::desktop();
    testsupport::TemporaryHome home;
    std::unique_ptr<platform::PlatformServices> platform = platform::makeLinuxPlatform();
    SystemClock clock;
    platform::MemorySecretStore secrets;
    FakeDialogs dialogs;
    std::unique_ptr<DatabaseManager> db = DatabaseManager::open(home.filePath(QStringLiteral("ostrel.sqlite")));
    AppModel model {*db, clock, *platform, secrets, dialogs, home.filePath(QStringLiteral("data"))};
};

// Away after no minutes: every tick finds nobody at the keyboard, as on an unattended desktop.
void idleTick(benchmark::State& state)
{
    RunningModel running(0);
    for (auto _ : state)
        running.model.tick();
    state.counters["present"] = running.model.tracker.untracked().isPresent() ? 1 : 0;
}
// A fixed count runs the set-up once: each run starts its own X server and bus.
BENCHMARK(idleTick)->Iterations(500)->Unit(benchmark::kMicrosecond);

void workingTick(benchmark::State& state)
{
    RunningModel running(5);
    for (auto _ : state) {
        state.PauseTiming();
        running.desktop.input();
        state.ResumeTiming();
        running.model.tick();
    }
    state.counters["present"] = running.model.tracker.untracked().isPresent() ? 1 : 0;
}
BENCHMARK(workingTick)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace
