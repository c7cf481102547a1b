#include "Platform/Linux/ProcSystemMonitor.h"

#include "Platform/Linux/ProcessTable.h"
#include "Platform/Linux/StorageScanner.h"
#include "Platform/Workspace.h"

#include <QFileInfo>

#include <thread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

// The calling thread runs only when nothing else wants the processor or the disk. Nobody may
// raise a thread's priority again without privileges, so this is for threads that end after.
void runAtBackgroundPriority()
{
    const pid_t thread = pid_t(syscall(SYS_gettid));
    // The nice value is the thread's own on Linux.
    setpriority(PRIO_PROCESS, id_t(thread), 19);
    // The idle I/O class (3), from <linux/ioprio.h>: its disk requests wait for everyone else's.
    constexpr int ioprioWhoProcess = 1;
    constexpr int ioprioClassIdle = 3;
    constexpr int ioprioClassShift = 13;
    syscall(SYS_ioprio_set, ioprioWhoProcess, thread, ioprioClassIdle << ioprioClassShift);
}

} // namespace

ProcSystemMonitor::ProcSystemMonitor(const Workspace& workspace)
    : m_workspace(workspace)
{
}

ostrel::ApplicationIndex ProcSystemMonitor::index(
    const QList<InstalledApplication>& installed, const QList<RunningApplication>& running)
{
    ostrel::ApplicationIndex index;
    for (const InstalledApplication& app : installed)
        index.byDesktopId.insert(QFileInfo(app.path).completeBaseName(), {app.path, app.name});
    for (const RunningApplication& app : running) {
        if (app.bundlePath && app.processIdentifier > 0)
            index.windowOwners.insert(app.processIdentifier,
                {*app.bundlePath, app.localizedName.value_or(QFileInfo(*app.bundlePath).completeBaseName())});
    }
    return index;
}

ostrel::ApplicationIndex ProcSystemMonitor::applicationIndex() const
{
    return index(m_workspace.installedApplications(), m_workspace.runningApplications());
}

std::vector<ostrel::AppMemory> ProcSystemMonitor::sampleApps(const ostrel::ApplicationIndex& index, Detail detail) const
{
    const std::lock_guard lock(m_memoryLock);
    const auto refresh
        = detail == Detail::allRows ? ProcessMemoryCache::Refresh::asNeeded : ProcessMemoryCache::Refresh::never;
    return ProcessTable::sampleApps(index, &m_memory, refresh);
}

ostrel::SystemMemory ProcSystemMonitor::system() const
{
    return ProcessTable::system();
}

std::vector<ostrel::ProcessSample> ProcSystemMonitor::sampleBreakdown(
    const QString& bundlePath, const ostrel::ApplicationIndex& index) const
{
    return ProcessTable::sampleBreakdown(bundlePath, index);
}

std::vector<pid_t> ProcSystemMonitor::processesOf(
    const QString& bundlePath, const ostrel::ApplicationIndex& index) const
{
    const std::vector<qint32> members = ProcessTable::members(bundlePath, index);
    return {members.begin(), members.end()};
}

ostrel::StorageReport ProcSystemMonitor::scanStorage(
    const QString& home, const QDateTime& now, bool gentle, const CancelTest& isCancelled) const
{
    const auto scan
        = [&] { return StorageScanner::scan(StorageScanner::defaultRoots(home), home, now, gentle, isCancelled); };
    if (!gentle)
        return scan();
    // A background scan walks on a thread of its own at background priority, which ends with it.
    ostrel::StorageReport report;
    std::thread walker([&] {
        runAtBackgroundPriority();
        report = scan();
    });
    walker.join();
    return report;
}

} // namespace platform
