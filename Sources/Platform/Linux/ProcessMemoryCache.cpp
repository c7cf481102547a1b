#include "Platform/Linux/ProcessMemoryCache.h"

#include <algorithm>

namespace platform {

namespace {

// Between 20 and 29 s: with 2-s rounds every process is read again about once in twelve rounds.
constexpr qint64 baseRefreshMs = 20'000;
constexpr qint32 refreshSpreadSeconds = 10;
// A resident size that moved by more than this share of itself is read again at once.
constexpr quint64 residentShareDivisor = 8;

} // namespace

qint64 ProcessMemoryCache::refreshAgeMs(qint32 pid)
{
    return baseRefreshMs + qint64(pid % refreshSpreadSeconds) * 1000;
}

std::optional<quint64> ProcessMemoryCache::memory(
    qint32 pid, const QByteArray& startTime, quint64 residentBytes, qint64 nowMs, const Reader& read)
{
    Entry& entry = m_entries[pid];
    entry.seen = true;
    const quint64 moved = std::max(residentBytes, entry.residentAtRead) - std::min(residentBytes, entry.residentAtRead);
    const bool keep = entry.readAtMs > 0 && entry.startTime == startTime && nowMs - entry.readAtMs < refreshAgeMs(pid)
        && moved <= entry.residentAtRead / residentShareDivisor;
    if (!keep) {
        entry.startTime = startTime;
        entry.bytes = read();
        entry.residentAtRead = residentBytes;
        // Zero stays the mark of a figure never read.
        entry.readAtMs = std::max<qint64>(nowMs, 1);
        return entry.bytes;
    }
    if (!entry.bytes)
        return std::nullopt;
    if (residentBytes >= entry.residentAtRead)
        return *entry.bytes + (residentBytes - entry.residentAtRead);
    return *entry.bytes - std::min(*entry.bytes, entry.residentAtRead - residentBytes);
}

void ProcessMemoryCache::sweep()
{
    m_entries.removeIf([](QHash<qint32, Entry>::iterator entry) { return !entry->seen; });
    for (Entry& entry : m_entries)
        entry.seen = false;
}

} // namespace platform
