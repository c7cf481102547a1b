#include "Platform/Linux/ProcessMemoryCache.h"

#include <algorithm>

namespace platform {

namespace {

// Between 20 and 29 s: with 2-s rounds every process is read again about once in twelve rounds.
constexpr qint64 baseRefreshMs = 20'000;
constexpr qint32 refreshSpreadSeconds = 10;
// A resident size that moved by more than this share of itself is read again, once the read is
// this old: a compiler of a build grows by an eighth every few seconds, and its pages are its own.
constexpr quint64 residentShareDivisor = 8;
constexpr qint64 followMs = 10'000;

} // namespace

qint64 ProcessMemoryCache::refreshAgeMs(qint32 pid)
{
    return baseRefreshMs + qint64(pid % refreshSpreadSeconds) * 1000;
}

ProcessMemoryCache::Entry& ProcessMemoryCache::entry(qint32 pid, const QByteArray& startTime)
{
    Entry& entry = m_entries[pid];
    if (entry.startTime != startTime || entry.kernelInode != 0)
        entry = Entry {startTime, 0, 0, std::nullopt, std::nullopt, 0, 0, false};
    entry.seen = true;
    return entry;
}

std::optional<quint64> ProcessMemoryCache::memory(
    qint32 pid, const Glance& glance, qint64 nowMs, const Reader& exact, const Reader& estimate, Refresh refresh)
{
    Entry& entry = this->entry(pid, glance.startTime);
    if (entry.readAtMs == 0 && glance.ageMs < youngMs)
        return estimate();
    const quint64 resident = glance.residentBytes;
    const quint64 moved = std::max(resident, entry.residentAtRead) - std::min(resident, entry.residentAtRead);
    const qint64 readAge = nowMs - entry.readAtMs;
    const bool fresh = refresh == Refresh::never
        || (readAge < refreshAgeMs(pid)
            && (moved <= entry.residentAtRead / residentShareDivisor || readAge < followMs));
    const bool keep = entry.readAtMs > 0 && fresh;
    if (!keep) {
        entry.bytes = exact();
        entry.residentAtRead = resident;
        // Zero stays the mark of a figure never read.
        entry.readAtMs = std::max<qint64>(nowMs, 1);
        return entry.bytes;
    }
    if (!entry.bytes)
        return std::nullopt;
    if (resident >= entry.residentAtRead)
        return *entry.bytes + (resident - entry.residentAtRead);
    return *entry.bytes - std::min(*entry.bytes, entry.residentAtRead - resident);
}

QString ProcessMemoryCache::appScope(qint32 pid, const Glance& glance, const std::function<QString()>& read)
{
    Entry& entry = this->entry(pid, glance.startTime);
    if (entry.appScope)
        return *entry.appScope;
    QString scope = read();
    if (glance.ageMs >= youngMs)
        entry.appScope = scope;
    return scope;
}

std::optional<qint32> ProcessMemoryCache::kernelThreadParent(qint32 pid, quint64 inode)
{
    const auto found = m_entries.find(pid);
    if (found == m_entries.end() || inode == 0 || found->kernelInode != inode)
        return std::nullopt;
    found->seen = true;
    return found->kernelParent;
}

void ProcessMemoryCache::keepKernelThread(qint32 pid, quint64 inode, qint32 parent)
{
    m_entries[pid] = Entry {QByteArray(), inode, parent, QString(), std::nullopt, 0, 0, true};
}

void ProcessMemoryCache::sweep()
{
    m_entries.removeIf([](QHash<qint32, Entry>::iterator entry) { return !entry->seen; });
    for (Entry& entry : m_entries)
        entry.seen = false;
}

} // namespace platform
