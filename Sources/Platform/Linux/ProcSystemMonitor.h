#pragma once

#include "Platform/Linux/ProcessMemoryCache.h"
#include "Platform/RunningApplication.h"
#include "Platform/SystemMonitor.h"

#include <QList>

#include <mutex>

namespace platform {

class Workspace;

// The system monitor on /proc, statvfs and the workspace's view of applications.
class ProcSystemMonitor final : public SystemMonitor {
public:
    explicit ProcSystemMonitor(const Workspace& workspace);

    ostrel::ApplicationIndex applicationIndex() const override;
    std::vector<ostrel::AppMemory> sampleApps(const ostrel::ApplicationIndex& index, Detail detail) const override;
    ostrel::SystemMemory system() const override;
    std::vector<ostrel::ProcessSample> sampleBreakdown(
        const QString& bundlePath, const ostrel::ApplicationIndex& index) const override;
    std::vector<pid_t> processesOf(const QString& bundlePath, const ostrel::ApplicationIndex& index) const override;
    ostrel::StorageReport scanStorage(
        const QString& home, const QDateTime& now, bool gentle, const CancelTest& isCancelled) const override;

    // The index of the given applications: installed entries by desktop-entry id (the file name
    // without ".desktop"), running ones by process.
    static ostrel::ApplicationIndex index(
        const QList<InstalledApplication>& installed, const QList<RunningApplication>& running);

private:
    const Workspace& m_workspace;
    // The samples of the memory view's loop and of the background check share the figures they
    // read; one sample at a time reads and updates them.
    mutable std::mutex m_memoryLock;
    mutable ProcessMemoryCache m_memory;
};

} // namespace platform
