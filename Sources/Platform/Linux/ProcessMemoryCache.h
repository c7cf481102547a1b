#pragma once

#include <QByteArray>
#include <QHash>

#include <functional>
#include <optional>

namespace platform {

// The proportional memory of each process as last read, so that a sample every 2 s reads
// smaps_rollup (costly: the kernel walks the process's page tables) only where the kept figure
// may be off. A process is read again when it is new (a start time not seen under its number),
// when its resident size (from statm, which is cheap) moved by more than an eighth since the
// read, or when the read is older than the process's refresh age: its share of pages it shares
// with others also moves when the others come and go, which its resident size does not show.
// Between reads a figure follows the resident size, as pages a process gains or gives back are
// mostly its own. The refresh ages differ by process, so the reads they cause are spread over
// the rounds instead of falling into one.
class ProcessMemoryCache {
public:
    using Reader = std::function<std::optional<quint64>()>;

    // The memory of `pid` at `nowMs` on the monotonic clock, given its start time and its
    // resident bytes now; `read` gives the exact figure when the kept one will not do.
    std::optional<quint64> memory(
        qint32 pid, const QByteArray& startTime, quint64 residentBytes, qint64 nowMs, const Reader& read);

    // Forgets every process not asked about since the last sweep: it has ended, and its number
    // may come back as another process.
    void sweep();

    // The age after which the figure of `pid` is read again, in milliseconds.
    static qint64 refreshAgeMs(qint32 pid);

private:
    struct Entry {
        QByteArray startTime;
        std::optional<quint64> bytes;
        quint64 residentAtRead = 0;
        qint64 readAtMs = 0;
        bool seen = false;
    };
    QHash<qint32, Entry> m_entries;
};

} // namespace platform
