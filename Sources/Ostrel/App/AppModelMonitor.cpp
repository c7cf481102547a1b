// The system monitor's part of the model: memory sampling, storage scans, the background checks
// and quitting other applications.
#include "Ostrel/App/AppModel.h"
#include "Platform/WhenReady.h"

#include "OstrelCore/Monitor/ProcessBreakdown.h"
#include "OstrelCore/Monitor/ProcessRole.h"
#include "OstrelCore/Notch/IslandRules.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Support/TimerGrid.h"
#include "OstrelCore/Support/UserFolders.h"
#include "Platform/PlatformServices.h"

#include <QDeadlineTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <X11/keysym.h>

#include <algorithm>
#include <utility>

namespace ostrel {

namespace {

const QString lastStorageScanKey = QStringLiteral("last_storage_scan");

// Idle seconds after which a user without an open session counts as away.
constexpr double awayIdleSeconds = 120;
constexpr qint64 backgroundMemoryCheckSeconds = 120;
constexpr double memoryAlertShare = 0.3;
constexpr double memoryAlertCooldownSeconds = 4 * 3600;
constexpr int memorySamplingMilliseconds = 2000;
constexpr int quitFollowUpMilliseconds = 5000;
// How long a browser may take to come to the front for its Task Manager shortcut, checked this often.
constexpr qint64 frontWaitMilliseconds = 2000;
constexpr int frontCheckMilliseconds = 50;
// Below this share of the volume free, a scan's result shows even with peeks off.
constexpr double lowStorageShare = 0.1;

struct MemorySample {
    std::vector<AppMemory> apps;
    SystemMemory system;
};

QFuture<MemorySample> sampleMemory(QThreadPool* pool, const platform::SystemMonitor& monitor,
    const ApplicationIndex& index, platform::SystemMonitor::Detail detail)
{
    return QtConcurrent::run(pool, [&monitor, index, detail] {
        return MemorySample {monitor.sampleApps(index, detail), monitor.system()};
    });
}

} // namespace

void AppModel::runBackgroundChecks(const QDateTime& now)
{
    if (!settings.untracked().liveNotch || prompterActive.untracked())
        return;
    const bool working = tracker.untracked().current().has_value();
    if (!working) {
        if (!storageScanning.untracked() && idleSeconds.untracked() > awayIdleSeconds) {
            // Read once: only this model writes it. A value that cannot be read counts as no scan yet.
            if (!m_lastStorageScan) {
                runLoggingFailure("Reading the last storage scan",
                    [&] { m_lastStorageScan = m_settingsStore.string(lastStorageScanKey).value_or(QString()); });
            }
            if (m_lastStorageScan.value_or(QString()) != today.untracked().key())
                scanStorage(true);
        }
        return;
    }

    if (m_scanIsBackground)
        m_scanFlag->cancel();
    if (m_pendingStoragePeek && !peekShowing())
        peek = std::exchange(m_pendingStoragePeek, std::nullopt);

    const bool checkDue = !m_lastBackgroundMemoryCheck.isValid()
        || m_lastBackgroundMemoryCheck.secsTo(now) > backgroundMemoryCheckSeconds;
    if (checkDue && !m_memoryLoop) {
        m_lastBackgroundMemoryCheck = now;
        checkMemoryInBackground();
    }
}

void AppModel::checkMemoryInBackground()
{
    const platform::SystemMonitor& monitor = m_platform.systemMonitor();
    platform::whenReady(sampleMemory(m_monitorPool.get(), monitor, monitor.applicationIndex(),
                            platform::SystemMonitor::Detail::allRows),
        &m_monitorTask, [this](const MemorySample& sample) {
            // The alerts as they stand now, so that checks that overlapped report an application once.
            const QDateTime now = m_clock.now();
            const std::optional<AppMemory> heavy = IslandRules::memoryAlert(sample.apps, sample.system.totalBytes,
                m_memoryAlerts, now, memoryAlertShare, memoryAlertCooldownSeconds);
            if (!heavy)
                return;
            // Consumed even when it cannot show, so a busy notch does not get it later.
            m_memoryAlerts.insert(heavy->id(), now);
            if (!peekShowing() && !m_panelOpen.untracked())
                peek = Peek {Peek::MemoryHeavy {*heavy}};
        });
}

void AppModel::startMemorySampling()
{
    m_memoryLoop = ++m_loopCount;
    sampleMemoryRound(*m_memoryLoop);
}

void AppModel::stopMemorySampling()
{
    m_memoryLoop.reset();
}

void AppModel::sampleMemoryRound(quint64 loop)
{
    // One look at the desktop's applications per round: it reads every window and process environment.
    const platform::SystemMonitor& monitor = m_platform.systemMonitor();
    const ApplicationIndex index = monitor.applicationIndex();
    // Where only the memory tile of the rewind tab shows, its largest row is all a round must get right.
    const bool memoryView = tab.untracked() == NotchTab::system && systemMode.untracked() == SystemMode::memory;
    const auto detail
        = memoryView ? platform::SystemMonitor::Detail::allRows : platform::SystemMonitor::Detail::largestRow;
    // The continuation and the timer belong to m_monitorTask, which outlives every read in the pool;
    // a context of the loop's own could go while a read still posts to it.
    platform::whenReady(sampleMemory(m_monitorPool.get(), monitor, index, detail), &m_monitorTask,
        [this, loop, index](const MemorySample& sample) {
            if (m_memoryLoop != loop)
                return;
            memory = sample.apps;
            systemMemory = sample.system;
            refreshBreakdown(index);
            // On the grid of whole sampling periods, so that a round wakes with the other steps kept to it.
            const qint64 wait = msUntilGridPoint(QDeadlineTimer::current().deadline(), memorySamplingMilliseconds);
            QTimer::singleShot(int(wait), Qt::PreciseTimer, &m_monitorTask, [this, loop] {
                if (m_memoryLoop == loop)
                    sampleMemoryRound(loop);
            });
        });
}

void AppModel::refreshBreakdown()
{
    if (m_expandedMemoryApp.untracked())
        refreshBreakdown(m_platform.systemMonitor().applicationIndex());
}

void AppModel::refreshBreakdown(const ApplicationIndex& index)
{
    const std::optional<QString> path = m_expandedMemoryApp.untracked();
    if (!path)
        return;
    const platform::SystemMonitor& monitor = m_platform.systemMonitor();
    platform::whenReady(QtConcurrent::run(m_monitorPool.get(),
                            [&monitor, path = *path, index] {
                                return ProcessBreakdown::summarize(monitor.sampleBreakdown(path, index));
                            }),
        &m_monitorTask, [this, path](const std::vector<RoleUsage>& roles) {
            if (m_expandedMemoryApp.untracked() == path)
                processBreakdown = roles;
        });
}

void AppModel::scanStorage(bool background)
{
    if (storageScanning.untracked()) {
        // The user asked: the running background scan is now theirs and is no longer cancelled.
        if (!background)
            m_scanIsBackground = false;
        return;
    }
    storageScanning = true;
    auto flag = std::make_shared<CancelFlag>();
    m_scanFlag = flag;
    m_scanIsBackground = background;
    const platform::SystemMonitor& monitor = m_platform.systemMonitor();
    platform::whenReady(QtConcurrent::run(m_monitorPool.get(),
                            [&monitor, flag, background, now = m_clock.now()] {
                                return monitor.scanStorage(
                                    UserFolders::home(), now, background, [flag] { return flag->isCancelled(); });
                            }),
        &m_monitorTask, [this, flag](const StorageReport& report) { storageScanned(report, flag); });
}

void AppModel::storageScanned(const StorageReport& report, const std::shared_ptr<CancelFlag>& flag)
{
    storageScanning = false;
    m_scanIsBackground = false;
    m_scanFlag.reset();
    if (flag->isCancelled())
        return;
    storage = report;
    runLoggingFailure("Saving the last storage scan", [&] {
        const QString day = today.untracked().key();
        m_settingsStore.set(day, lastStorageScanKey);
        m_lastStorageScan = day;
    });

    const bool low = report.volumeTotal >= 1
        && static_cast<double>(report.volumeAvailable) / static_cast<double>(report.volumeTotal) < lowStorageShare;
    if (!settings.untracked().showPeeks && !low)
        return;
    Peek::StorageChecked checked {report.volumeAvailable, std::nullopt, 0, low};
    if (!report.folders.empty()) {
        checked.biggest = report.folders.front().name;
        checked.biggestBytes = report.folders.front().bytes;
    }
    if (tracker.untracked().current())
        peek = Peek {checked};
    else
        m_pendingStoragePeek = Peek {checked};
}

QList<platform::RunningApplication> AppModel::runningInstances(const QString& bundlePath) const
{
    const pid_t own = m_platform.workspace().currentApplication().processIdentifier;
    QList<platform::RunningApplication> instances;
    for (const platform::RunningApplication& app : m_platform.workspace().runningApplications()) {
        if (app.bundlePath == bundlePath && app.processIdentifier != own)
            instances.append(app);
    }
    return instances;
}

bool AppModel::canQuit(const AppMemory& app) const
{
    if (!app.bundlePath || app.bundlePath == m_platform.workspace().currentApplication().bundlePath)
        return false;
    const QList<platform::RunningApplication> instances = runningInstances(*app.bundlePath);
    return std::any_of(instances.begin(), instances.end(), [](const auto& a) { return a.isRegular; });
}

bool AppModel::isBrowser(const QString& bundlePath) const
{
    if (const auto known = m_browsers.constFind(bundlePath); known != m_browsers.cend())
        return *known;
    for (const platform::RunningApplication& running : m_platform.workspace().runningApplications()) {
        if (running.bundlePath == bundlePath && running.bundleIdentifier)
            return *m_browsers.insert(bundlePath, isBrowserIdentifier(*running.bundleIdentifier));
    }
    return false;
}

bool AppModel::isRunning(const QString& bundlePath) const
{
    const QList<platform::RunningApplication> running = m_platform.workspace().runningApplications();
    return std::any_of(running.begin(), running.end(), [&](const auto& a) { return a.bundlePath == bundlePath; });
}

void AppModel::openTaskManager(const AppMemory& app)
{
    const Peek unavailable {Peek::Message {app.name
            + QStringLiteral(
                " has no Task Manager menu item. Try More tools › Task manager in its menu, or Shift+Esc."),
        QStringLiteral("info.circle")}};
    const QList<platform::RunningApplication> instances
        = app.bundlePath ? runningInstances(*app.bundlePath) : QList<platform::RunningApplication> {};
    const auto window = std::find_if(instances.begin(), instances.end(), [](const auto& a) { return a.isRegular; });
    if (window == instances.end() || !isBrowser(*app.bundlePath) || !m_platform.syntheticKeys().isAvailable()
        || !m_platform.workspace().bringToFront(*window)) {
        peek = unavailable;
        return;
    }
    // The shortcut goes to the window with the keyboard focus, so it waits until that is the browser's.
    auto* wait = new QTimer(&m_monitorTask);
    wait->setInterval(frontCheckMilliseconds);
    QObject::connect(wait, &QTimer::timeout, wait,
        [this, wait, unavailable, target = window->processIdentifier,
            deadline = QDeadlineTimer(frontWaitMilliseconds)] {
            const std::optional<platform::RunningApplication> front = m_platform.workspace().frontmostApplication();
            const bool inFront = front && front->processIdentifier == target;
            if (!inFront && !deadline.hasExpired())
                return;
            if (!inFront || !m_platform.syntheticKeys().press(XK_Escape, Qt::ShiftModifier))
                peek = unavailable;
            wait->deleteLater();
        });
    wait->start();
}

QFuture<std::vector<pid_t>> AppModel::processesOf(const QString& bundlePath, const ApplicationIndex& index)
{
    // The whole process table is read, which is no work for the main thread.
    const platform::SystemMonitor& monitor = m_platform.systemMonitor();
    return QtConcurrent::run(
        m_monitorPool.get(), [&monitor, bundlePath, index] { return monitor.processesOf(bundlePath, index); });
}

void AppModel::signalProcesses(
    const QString& bundlePath, const ApplicationIndex& index, std::vector<pid_t> also, bool kill)
{
    const platform::SystemMonitor& monitor = m_platform.systemMonitor();
    platform::ProcessSignals& sender = m_platform.processSignals();
    m_monitorPool->start([&monitor, &sender, bundlePath, index, also, kill] {
        std::vector<pid_t> processes = monitor.processesOf(bundlePath, index);
        for (const pid_t pid : also) {
            if (std::find(processes.begin(), processes.end(), pid) == processes.end())
                processes.push_back(pid);
        }
        if (kill)
            sender.kill(processes);
        else
            sender.terminate(processes);
    });
}

void AppModel::quit(const AppMemory& app)
{
    if (!app.bundlePath)
        return;
    const QString path = *app.bundlePath;
    const QList<platform::RunningApplication> targets = runningInstances(path);
    if (targets.isEmpty())
        return;
    // Taken before the windows close: an application that keeps running in the tray has none after.
    const ApplicationIndex index = m_platform.systemMonitor().applicationIndex();
    m_quitIndexes.insert(path, index);
    bool closedAWindow = false;
    for (const platform::RunningApplication& target : targets)
        closedAWindow = m_platform.workspace().terminate(target) || closedAWindow;
    // An application with a window can still ask to save; one without is asked through its processes.
    if (!closedAWindow)
        signalProcesses(path, index, {}, false);
    quitting.modify([&](QHash<QString, QuitState>& states) { states.insert(path, QuitState::quitting); });

    QTimer::singleShot(quitFollowUpMilliseconds, &m_monitorTask, [this, path, index] {
        if (!quitting.untracked().contains(path))
            return;
        // Quit once no process of it is left, whatever its windows do: one may only have hidden.
        platform::whenReady(processesOf(path, index), &m_monitorTask, [this, path](const std::vector<pid_t>& left) {
            if (!quitting.untracked().contains(path))
                return;
            if (!left.empty()) {
                quitting.modify(
                    [&](QHash<QString, QuitState>& states) { states.insert(path, QuitState::notResponding); });
                return;
            }
            quitting.modify([&](QHash<QString, QuitState>& states) { states.remove(path); });
            m_quitIndexes.remove(path);
            memory.modify([&](std::vector<AppMemory>& rows) {
                std::erase_if(rows, [&](const AppMemory& row) { return row.bundlePath == path; });
            });
            tidiedUp();
        });
    });
}

void AppModel::forceQuit(const AppMemory& app)
{
    if (!app.bundlePath)
        return;
    const QString path = *app.bundlePath;
    std::vector<pid_t> windowOwners;
    for (const platform::RunningApplication& instance : runningInstances(path))
        windowOwners.push_back(instance.processIdentifier);
    // Sampled now, so only processes that still belong to the application are ended; those that
    // owned its windows when it was asked to quit still count, though the windows are gone.
    ApplicationIndex index = m_platform.systemMonitor().applicationIndex();
    const ApplicationIndex asked = m_quitIndexes.take(path);
    for (auto owner = asked.windowOwners.cbegin(); owner != asked.windowOwners.cend(); ++owner)
        index.windowOwners.insert(owner.key(), owner.value());
    signalProcesses(path, index, windowOwners, true);
    quitting.modify([&](QHash<QString, QuitState>& states) { states.remove(path); });
    memory.modify([&](std::vector<AppMemory>& rows) {
        std::erase_if(rows, [&](const AppMemory& row) { return row.bundlePath == path; });
    });
    tidiedUp();
}

} // namespace ostrel
