// Start-up as a person sees it: from starting the program to its icon docked in the tray, for
// Tavrin and, side by side on the same private desktop (Xvfb, Openbox, tint2's tray, a session
// bus), for a Qt application that shows a tray icon and nothing else. Reports the wall time and
// the CPU time the program spent until its icon docked. Tavrin starts on a data folder that an
// earlier start created, as on every start but the first: as a returning user's, whose welcome is
// done, and, apart, as one whose welcome window still shows at every start. For Tavrin it also
// reports when the mascot, which hangs under the notch from a moment after start, is first shown.
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Persistence/SettingsStore.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelX11Tests/TrayHost.h"
#include "Platform/Testing/MemorySecretStore.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "Support/TemporaryHome.h"
#include "Support/XvfbServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

struct Desktop {
    Desktop() { display = XOpenDisplay(nullptr); }
    ~Desktop() { XCloseDisplay(display); }

    // Whether a window of process `pid` sits inside tint2's panel, mapped.
    bool docked(qint64 pid) const { return dockedBelow(DefaultRootWindow(display), pid, false); }

    bool dockedBelow(Window window, qint64 pid, bool insidePanel) const
    {
        if (insidePanel && ownerOf(window) == pid) {
            XWindowAttributes attributes {};
            return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
        }
        XClassHint hint {};
        if (XGetClassHint(display, window, &hint)) {
            insidePanel = insidePanel || qstrcmp(hint.res_name, "tint2") == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned int i = 0; i < count && !found; ++i)
            found = dockedBelow(children[i], pid, insidePanel);
        if (children)
            XFree(children);
        return found;
    }

    // Whether the mascot's panel of process `pid` is on screen: the only panel of its width.
    bool mascotShown(qint64 pid) const
    {
        constexpr int mascotPanelWidth = 220;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes {};
            found = XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
                && attributes.width == mascotPanelWidth && ownerOf(children[i]) == pid;
        }
        if (children)
            XFree(children);
        return found;
    }

    qint64 ownerOf(Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        qint64 pid = -1;
        if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                &type, &format, &count, &after, &data)
                == Success
            && count == 1)
            pid = qint64(*reinterpret_cast<unsigned long*>(data));
        if (data)
            XFree(data);
        return pid;
    }

    testsupport::XvfbServer server;
    testsupport::SessionBus bus;
    testsupport::TrayHost tray;
    Display* display = nullptr;
};

Desktop& desktop()
{
    static Desktop shared;
    return shared;
}

// User and system CPU time of a running process, in milliseconds.
double cpuMilliseconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are the 14th and 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) * 1000 / double(sysconf(_SC_CLK_TCK));
}

enum class Start { bare, returning, welcome };

// A data folder whose welcome was done, as after a first start.
void finishWelcome()
{
    const auto db = ostrel::DatabaseManager::openDefault();
    ostrel::SystemClock clock;
    platform::MemorySecretStore secrets;
    ostrel::SettingsStore store(*db, clock, secrets);
    ostrel::AppSettings settings = store.loadSettings();
    settings.welcomeCompleted = true;
    store.save(settings);
}

void startToDockedTray(benchmark::State& state, const QString& program, Start start)
{
    Desktop& shown = desktop();
    testsupport::TemporaryHome home;
    if (start == Start::returning)
        finishWelcome();
    double cpu = 0;
    double mascot = 0;
    for (auto _ : state) {
        QProcess process;
        // The benchmark itself draws offscreen; the programs it starts show on the desktop.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(environment);
        QElapsedTimer elapsed;
        elapsed.start();
        process.start(program, {});
        if (!process.waitForStarted() || !waitUntil([&] { return shown.docked(process.processId()); }, 30000)) {
            state.SkipWithError("the tray icon never docked");
            break;
        }
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        cpu += cpuMilliseconds(process.processId());
        if (start != Start::bare) {
            state.PauseTiming();
            if (!waitUntil([&] { return shown.mascotShown(process.processId()); }, 30000)) {
                state.SkipWithError("the mascot never showed");
                break;
            }
            mascot += double(elapsed.nsecsElapsed()) / 1e6;
            state.ResumeTiming();
        }
        process.terminate();
        process.waitForFinished();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    if (start != Start::bare)
        state.counters["mascot_ms"] = benchmark::Counter(mascot, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK_CAPTURE(startToDockedTray, bareQt, QStringLiteral(BARE_TRAY_APP), Start::bare)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startToDockedTray, tavrin, QStringLiteral(TAVRIN_BINARY_DIR "/Tavrin"), Start::returning)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(startToDockedTray, tavrinWelcomeShown, QStringLiteral(TAVRIN_BINARY_DIR "/Tavrin"), Start::welcome)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
