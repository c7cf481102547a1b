#include "Platform/Linux/ProcSystemMonitor.h"

#include "Platform/Linux/ProcessTable.h"
#include "Platform/Linux/StorageScanner.h"
#include "Platform/Workspace.h"

#include <QFileInfo>

namespace platform {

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

std::vector<ostrel::AppMemory> ProcSystemMonitor::sampleApps(const ostrel::ApplicationIndex& index) const
{
    const std::lock_guard lock(m_memoryLock);
    return ProcessTable::sampleApps(index, &m_memory);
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
    return StorageScanner::scan(StorageScanner::defaultRoots(home), home, now, gentle, isCancelled);
}

} // namespace platform
