#include "Platform/Linux/ProcessTable.h"

#include "OstrelCore/Monitor/KilobyteField.h"
#include "OstrelCore/Monitor/MemorySampler.h"
#include "OstrelCore/Monitor/ProcessBreakdown.h"
#include "Platform/Linux/ProcessMemoryCache.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <ctime>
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

// A process's stat line in one read: the kernel writes the whole line at once, and a line never
// fills the buffer. Every round reads it of every process, so the read that would only say the
// file has ended is left out.
std::optional<QByteArray> readStatLine(qint32 pid)
{
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[2048];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    close(fd);
    if (count <= 0 || count == ssize_t(sizeof buffer))
        return std::nullopt;
    return QByteArray(buffer, count);
}

// What one round needs of a stat line: the fields after the command name, which comes in
// parentheses and may itself hold ")" and spaces.
struct StatLine {
    qint32 parent = 0;
    bool kernelThread = false;
    QByteArray startTime;
    quint64 residentPages = 0;
};

std::optional<StatLine> parseStat(const QByteArray& text)
{
    const qsizetype close = text.lastIndexOf(')');
    const QByteArrayView stat(text);
    if (close < 0)
        return std::nullopt;
    // After the command: state (0), parent (1), flags (6), start time (19), resident pages (21).
    constexpr int parentField = 1;
    constexpr int flagsField = 6;
    constexpr int startField = 19;
    constexpr int residentField = 21;
    // The kernel marks its own threads with PF_KTHREAD in the flags.
    constexpr quint64 kernelThreadFlag = 0x00200000;
    StatLine line;
    bool parentRead = false;
    int field = -1;
    for (qsizetype at = close + 1; at < stat.size() && field < residentField;) {
        while (at < stat.size() && (stat[at] == ' ' || stat[at] == '\n'))
            ++at;
        const qsizetype start = at;
        while (at < stat.size() && stat[at] != ' ' && stat[at] != '\n')
            ++at;
        if (start == at)
            break;
        const QByteArrayView value = stat.sliced(start, at - start);
        bool ok = true;
        switch (++field) {
        case parentField:
            line.parent = value.toInt(&ok);
            parentRead = ok;
            break;
        case flagsField: line.kernelThread = (value.toULongLong() & kernelThreadFlag) != 0; break;
        case startField: line.startTime = value.toByteArray(); break;
        case residentField: line.residentPages = value.toULongLong(); break;
        default: break;
        }
    }
    if (!parentRead)
        return std::nullopt;
    return line;
}

qint64 millisecondsSinceBoot()
{
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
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

std::vector<ostrel::ProcessInfo> ProcessTable::processes(ProcessMemoryCache* cache, ProcessMemoryCache::Refresh refresh)
{
    return readTable(true, cache, refresh);
}

std::vector<ostrel::ProcessInfo> ProcessTable::readTable(
    bool withMemory, ProcessMemoryCache* cache, ProcessMemoryCache::Refresh refresh)
{
    static const quint64 pageSize = quint64(sysconf(_SC_PAGESIZE));
    static const qint64 ticksPerSecond = sysconf(_SC_CLK_TCK);
    const qint64 now = QDeadlineTimer::current().deadline();
    const qint64 sinceBoot = millisecondsSinceBoot();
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
        // A kernel thread has no memory of its own and runs in no application unit.
        if (const auto parent = cache ? cache->kernelThreadParent(pid32, entry->d_ino) : std::nullopt) {
            table.push_back({pid32, *parent, QString(), std::nullopt});
            continue;
        }
        const std::optional<QByteArray> statText = readStatLine(pid32);
        const std::optional<StatLine> stat = statText ? parseStat(*statText) : std::nullopt;
        if (!stat)
            continue;
        if (stat->kernelThread) {
            if (cache)
                cache->keepKernelThread(pid32, entry->d_ino, stat->parent);
            table.push_back({pid32, stat->parent, QString(), std::nullopt});
            continue;
        }
        const auto readScope = [pid32] {
            return ostrel::MemorySampler::appScope(readProcFile(procPath(pid32, "cgroup")).value_or(QByteArray()));
        };
        const quint64 resident = stat->residentPages * pageSize;
        const qint64 age = sinceBoot - stat->startTime.toLongLong() * 1000 / ticksPerSecond;
        const ProcessMemoryCache::Glance glance {stat->startTime, resident, age};
        const QString scope = cache ? cache->appScope(pid32, glance, readScope) : readScope();
        std::optional<quint64> bytes;
        if (withMemory && cache) {
            // Opening smaps_rollup checks the access right without the costly walk.
            const auto estimate = [pid32, resident]() -> std::optional<quint64> {
                const int fd = open(procPath(pid32, "smaps_rollup").constData(), O_RDONLY | O_CLOEXEC);
                if (fd < 0)
                    return std::nullopt;
                close(fd);
                return resident;
            };
            bytes = cache->memory(
                pid32, glance, now, [pid32] { return memory(pid32); }, estimate, refresh);
        } else if (withMemory) {
            bytes = memory(pid32);
        }
        table.push_back({pid32, stat->parent, scope, bytes});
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
    const ostrel::ApplicationIndex& index, ProcessMemoryCache* cache, ProcessMemoryCache::Refresh refresh)
{
    return ostrel::MemorySampler::group(processes(cache, refresh), index);
}

std::vector<ostrel::ProcessSample> ProcessTable::sampleBreakdown(
    const QString& bundlePath, const ostrel::ApplicationIndex& index)
{
    // The memory is read only of the application's own processes.
    std::vector<ostrel::ProcessInfo> table = readTable(false, nullptr, ProcessMemoryCache::Refresh::asNeeded);
    const auto owners = ostrel::MemorySampler::owners(table, index);
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (owners[i] && owners[i]->bundlePath == bundlePath)
            table[i].bytes = memory(table[i].pid);
    }
    return ostrel::ProcessBreakdown::sample(table, index, bundlePath, &ProcessTable::arguments);
}

std::vector<qint32> ProcessTable::members(const QString& bundlePath, const ostrel::ApplicationIndex& index)
{
    const std::vector<ostrel::ProcessInfo> table = readTable(false, nullptr, ProcessMemoryCache::Refresh::asNeeded);
    const auto owners = ostrel::MemorySampler::owners(table, index);
    std::vector<qint32> pids;
    // A process that has ended runs no more, even while its parent has not collected it.
    const auto ended = [](qint32 pid) {
        const std::optional<QList<QByteArray>> fields = statFields(pid);
        return !fields || fields->value(0) == "Z";
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (owners[i] && owners[i]->bundlePath == bundlePath && !ended(table[i].pid))
            pids.push_back(table[i].pid);
    }
    return pids;
}

} // namespace platform
