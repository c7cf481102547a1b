#include "Platform/Linux/ProcessTable.h"

#include "OstrelCore/Services/KilobyteField.h"
#include "OstrelCore/Services/MemorySampler.h"
#include "OstrelCore/Services/ProcessBreakdown.h"
#include "Platform/Linux/ProcessMemoryCache.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>

#include <cstdlib>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The whole of a file of /proc, or nothing when it cannot be opened or read.
std::optional<QByteArray> readProcFile(const QByteArray& path)
{
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray data;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        data.append(buffer, count);
    close(fd);
    if (count < 0)
        return std::nullopt;
    return data;
}

QByteArray procPath(qint32 pid, const char* file)
{
    return "/proc/" + QByteArray::number(pid) + '/' + file;
}

// The parent: the field after the state.
std::optional<qint32> parentOf(const QList<QByteArray>& statFields)
{
    bool ok = false;
    const qint32 parent = statFields.value(1).toInt(&ok);
    return ok ? std::optional<qint32>(parent) : std::nullopt;
}

// The resident size from statm, whose second field counts resident pages; 0 when unreadable.
quint64 residentBytes(qint32 pid)
{
    const QList<QByteArray> fields = readProcFile(procPath(pid, "statm")).value_or(QByteArray()).split(' ');
    static const quint64 pageSize = quint64(sysconf(_SC_PAGESIZE));
    return fields.value(1).toULongLong() * pageSize;
}

} // namespace

std::optional<QList<QByteArray>> ProcessTable::statFields(qint32 pid)
{
    const std::optional<QByteArray> stat = readProcFile(procPath(pid, "stat"));
    // The command name comes in parentheses and may itself hold ")" and spaces.
    const qsizetype close = stat ? stat->lastIndexOf(')') : -1;
    if (close < 0)
        return std::nullopt;
    return stat->sliced(close + 1).simplified().split(' ');
}

std::vector<ostrel::ProcessInfo> ProcessTable::processes(ProcessMemoryCache* cache)
{
    return readTable(true, cache);
}

std::vector<ostrel::ProcessInfo> ProcessTable::readTable(bool withMemory, ProcessMemoryCache* cache)
{
    const qint64 now = QDeadlineTimer::current().deadline();
    std::vector<ostrel::ProcessInfo> table;
    DIR* proc = opendir("/proc");
    if (!proc)
        return table;
    while (const dirent* entry = readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0)
            continue;
        const auto pid32 = static_cast<qint32>(pid);
        const auto fields = statFields(pid32);
        const auto parent = fields ? parentOf(*fields) : std::nullopt;
        if (!parent)
            continue;
        std::optional<quint64> bytes;
        if (withMemory && cache)
            // The start time is field 22 of the stat line, the 20th after the command name.
            bytes
                = cache->memory(pid32, fields->value(19), residentBytes(pid32), now, [pid32] { return memory(pid32); });
        else if (withMemory)
            bytes = memory(pid32);
        table.push_back({pid32, *parent,
            ostrel::MemorySampler::appScope(readProcFile(procPath(pid32, "cgroup")).value_or(QByteArray())), bytes});
    }
    closedir(proc);
    if (cache)
        cache->sweep();
    return table;
}

std::optional<quint64> ProcessTable::memory(qint32 pid)
{
    const auto rollup = readProcFile(procPath(pid, "smaps_rollup"));
    return rollup ? ostrel::kilobyteField(*rollup, "Pss") : std::nullopt;
}

QStringList ProcessTable::arguments(qint32 pid)
{
    return splitArguments(readProcFile(procPath(pid, "cmdline")).value_or(QByteArray()));
}

QStringList ProcessTable::splitArguments(QByteArrayView commandLine)
{
    QByteArray area(commandLine.data(), commandLine.size());
    if (area.endsWith('\0'))
        area.chop(1);
    if (area.isEmpty())
        return {};
    QList<QByteArray> parts = area.split('\0');
    // A process that rewrites its title (as the helpers of Chromium-based browsers do) leaves one
    // string with its arguments joined by spaces; the flags can only be found again at the spaces.
    if (parts.size() == 1 && area.contains(" --"))
        parts = area.split(' ');
    QStringList arguments;
    arguments.reserve(parts.size());
    for (const QByteArray& part : parts)
        arguments.append(QString::fromUtf8(part));
    return arguments;
}

ostrel::SystemMemory ProcessTable::system()
{
    return ostrel::SystemMemory::fromMeminfo(readProcFile("/proc/meminfo").value_or(QByteArray()));
}

std::vector<ostrel::AppMemory> ProcessTable::sampleApps(
    const ostrel::ApplicationIndex& index, ProcessMemoryCache* cache)
{
    return ostrel::MemorySampler::group(processes(cache), index);
}

std::vector<ostrel::ProcessSample> ProcessTable::sampleBreakdown(
    const QString& bundlePath, const ostrel::ApplicationIndex& index)
{
    // The memory is read only of the application's own processes.
    std::vector<ostrel::ProcessInfo> table = readTable(false, nullptr);
    const auto owners = ostrel::MemorySampler::owners(table, index);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (owners[i] && owners[i]->bundlePath == bundlePath)
            table[i].bytes = memory(table[i].pid);
    }
    return ostrel::ProcessBreakdown::sample(table, index, bundlePath, &ProcessTable::arguments);
}

std::vector<qint32> ProcessTable::members(const QString& bundlePath, const ostrel::ApplicationIndex& index)
{
    const std::vector<ostrel::ProcessInfo> table = readTable(false, nullptr);
    const auto owners = ostrel::MemorySampler::owners(table, index);
    std::vector<qint32> pids;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (owners[i] && owners[i]->bundlePath == bundlePath)
            pids.push_back(table[i].pid);
    }
    return pids;
}

} // namespace platform
