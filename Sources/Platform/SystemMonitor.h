#pragma once

#include "OstrelCore/Monitor/AppMemory.h"
#include "OstrelCore/Monitor/ApplicationIndex.h"
#include "OstrelCore/Monitor/ProcessSample.h"
#include "OstrelCore/Monitor/StorageReport.h"
#include "OstrelCore/Monitor/SystemMemory.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

#include <sys/types.h>

namespace platform {

// The machine's memory, processes and disk as the system tab shows them. Only applicationIndex()
// needs the main thread; every other call is synchronous, may take long (a storage scan takes
// minutes) and may run on any thread.
class SystemMonitor {
public:
    using CancelTest = std::function<bool()>;

    virtual ~SystemMonitor() = default;

    // What the desktop knows of applications now: installed entries and the owners of windows.
    virtual ostrel::ApplicationIndex applicationIndex() const = 0;
    // How closely a sample measures each process.
    enum class Detail {
        // Every row as exact as the memory view shows it: a figure that may have drifted is measured again.
        allRows,
        // A process measured before is followed by its resident size alone: enough to tell the
        // largest application, and far cheaper for a machine of many processes.
        largestRow,
    };

    // Memory per application, largest first.
    virtual std::vector<ostrel::AppMemory> sampleApps(const ostrel::ApplicationIndex& index, Detail detail) const = 0;
    virtual ostrel::SystemMemory system() const = 0;
    // The processes of the application at `bundlePath` with their roles.
    virtual std::vector<ostrel::ProcessSample> sampleBreakdown(
        const QString& bundlePath, const ostrel::ApplicationIndex& index) const = 0;
    // Every process the memory rows count for the application at `bundlePath`.
    virtual std::vector<pid_t> processesOf(const QString& bundlePath, const ostrel::ApplicationIndex& index) const = 0;
    // The folders of `home` and the volume holding it; a cancelled scan returns what it measured.
    virtual ostrel::StorageReport scanStorage(
        const QString& home, const QDateTime& now, bool gentle, const CancelTest& isCancelled) const = 0;
};

} // namespace platform
