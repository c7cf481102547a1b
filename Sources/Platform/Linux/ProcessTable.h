#pragma once

#include "OstrelCore/Monitor/AppMemory.h"
#include "OstrelCore/Monitor/ApplicationIndex.h"
#include "OstrelCore/Monitor/ProcessInfo.h"
#include "OstrelCore/Monitor/ProcessSample.h"
#include "OstrelCore/Monitor/SystemMemory.h"
#include "Platform/Linux/ProcessMemoryCache.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// The machine's processes and memory, read from /proc. Every operation is static, keeps no state
// and may run on any thread. A process's memory is its proportional set size (smaps_rollup):
// shared pages are split among the processes that map them, so an application's row is not
// inflated by libraries every process loads.
class ProcessTable {
public:
    // Every process: parent, application unit and memory. Processes that end while the table is
    // read are left out; the memory of processes this user may not read is left unknown. With a
    // cache, a process's memory is read only where the cache cannot vouch for its last figure.
    static std::vector<ostrel::ProcessInfo> processes(ProcessMemoryCache* cache = nullptr,
        ProcessMemoryCache::Refresh refresh = ProcessMemoryCache::Refresh::asNeeded);

    // The proportional memory of one process; nothing when it cannot be read or has none.
    static std::optional<quint64> memory(qint32 pid);

    // The fields of /proc/<pid>/stat after the command name, the state first; nothing when the
    // process cannot be read.
    static std::optional<QList<QByteArray>> statFields(qint32 pid);

    // The command-line arguments of a process, the program name first; empty when unreadable.
    static QStringList arguments(qint32 pid);

    // The arguments held in a process's command-line area (/proc/<pid>/cmdline).
    static QStringList splitArguments(QByteArrayView commandLine);

    // The machine's memory in use and in all.
    static ostrel::SystemMemory system();

    // Memory per application, largest first; `index` says which applications are known.
    static std::vector<ostrel::AppMemory> sampleApps(const ostrel::ApplicationIndex& index,
        ProcessMemoryCache* cache = nullptr,
        ProcessMemoryCache::Refresh refresh = ProcessMemoryCache::Refresh::asNeeded);

    // The processes of the application at `bundlePath` with their roles.
    static std::vector<ostrel::ProcessSample> sampleBreakdown(
        const QString& bundlePath, const ostrel::ApplicationIndex& index);

    // Every process the application at `bundlePath` owns by the memory rows' rule.
    static std::vector<qint32> members(const QString& bundlePath, const ostrel::ApplicationIndex& index);

private:
    static std::vector<ostrel::ProcessInfo> readTable(
        bool withMemory, ProcessMemoryCache* cache, ProcessMemoryCache::Refresh refresh);
};

} // namespace platform
