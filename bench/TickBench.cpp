// The model's ten-second tick as the running application makes it: the Linux platform services
// on a private X server (Xvfb, Openbox managing one client window) and session bus, the system
// clock and calendar, and a database file in a temporary home. Reports the CPU time of one tick
// while nobody is at the keyboard (away) and while the user works (input before every tick, the
// client window in front, a session open).
#include "Ostrel/App/AppModel.h"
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

// The desktop the application runs on: X server, window manager, one client window in front.
struct Desktop {
    Desktop()
    {
        display = XOpenDisplay(nullptr);
        const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
        const bool ready = waitUntil([&] {
            Atom type = None;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            const bool found = XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW,
                                   &type, &format, &count, &after, &data)
                    == Success
                && count == 1 && *reinterpret_cast<unsigned long*>(data) != None;
            if (data)
                XFree(data);
            return found;
        },
            20000);
        if (!ready)
            throw std::runtime_error("no window came to the front");
    }
    ~Desktop() { XCloseDisplay(display); }

    // A pointer move: the idle reading starts again from zero.
    void input()
    {
        XTestFakeRelativeMotionEvent(display, (++moves % 2) ? 1 : -1, 0, CurrentTime);
        XSync(display, False);
    }

    testsupport::XvfbServer server;
    testsupport::ChildProcess windowManager {{"openbox", "--sm-disable"}};
    testsupport::ChildProcess client {{"xmessage", "-geometry", "300x100+50+50", "Working"}};
    Display* display = nullptr;
    int moves = 0;
};

struct RunningModel {
    explicit RunningModel(qint64 awayMinutes)
    {
        model.updateSettings([&](AppSettings& s) { s.awayMinutes = awayMinutes; });
        model.start();
    }

    Desktop desktop;
    testsupport::SessionBus bus;
    testsupport::TemporaryHome home;
    std::unique_ptr<platform::PlatformServices> platform = platform::makeLinuxPlatform();
    SystemClock clock;
    platform::MemorySecretStore secrets;
    std::unique_ptr<DatabaseManager> db = DatabaseManager::open(home.filePath(QStringLiteral("ostrel.sqlite")));
    AppModel model {*db, clock, *platform, secrets, home.filePath(QStringLiteral("data"))};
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
