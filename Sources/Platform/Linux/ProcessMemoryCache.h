#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

// What the sampler keeps of each process between rounds, so that a sample every 2 s reads little
// more than each process's stat line. Its proportional memory comes from smaps_rollup, which is
// costly (the kernel walks the process's page tables); it is read again when the process is new (a
// start time not seen under its number), when its resident size moved by more than an eighth since
// a read at least 10 s old, or when the read is older than the process's refresh age: its share of
// pages it shares with others also moves when the others come and go, which its resident size does
// not show. Between reads a figure follows the resident size, as pages a process gains or gives
// back are mostly its own. A process younger than `youngMs` (a compiler of a build, a shell
// command) counts at its resident size and is read only if it lives on. The refresh ages differ by
// process, so the reads they cause are spread over the rounds instead of falling into one.
// The application unit of a process is read once it is past its launch: it does not move then.
class ProcessMemoryCache {
public:
    using Reader = std::function<std::optional<quint64>()>;

    // The cheap figures of a process in this round.
    struct Glance {
        QByteArray startTime;
        quint64 residentBytes = 0;
        // Since the process started.
        qint64 ageMs = 0;
    };

    static constexpr qint64 youngMs = 2000;

    // Whether a kept figure is read again where it may be off, or only ever followed.
    enum class Refresh { asNeeded, never };

    // The memory of `pid` at `nowMs` on the monotonic clock; `exact` gives the proportional figure
    // when the kept one will not do, `estimate` the resident size of a process too young to read
    // (nothing when its memory cannot be read). With `Refresh::never` a process is read once, as
    // it lives on, and followed by its resident size from then on.
    std::optional<quint64> memory(qint32 pid, const Glance& glance, qint64 nowMs, const Reader& exact,
        const Reader& estimate, Refresh refresh = Refresh::asNeeded);

    // The parent of `pid` if it is a kernel thread seen before under the same entry of /proc
    // (`inode`: a new process under the number comes with a new one), so that its stat line need
    // not be read again: it has no memory and runs in no application.
    std::optional<qint32> kernelThreadParent(qint32 pid, quint64 inode);
    void keepKernelThread(qint32 pid, quint64 inode, qint32 parent);

    // The desktop-entry id of the application unit of `pid`, from `read` when not kept. A young
    // process's unit is not kept: a launcher moves its child into the application's unit just
    // after starting it.
    QString appScope(qint32 pid, const Glance& glance, const std::function<QString()>& read);

    // Forgets every process not asked about since the last sweep: it has ended, and its number
    // may come back as another process.
    void sweep();

    // The age after which the figure of `pid` is read again, in milliseconds.
    static qint64 refreshAgeMs(qint32 pid);

private:
    struct Entry {
        QByteArray startTime;
        // For a kernel thread: its entry's inode and its parent.
        quint64 kernelInode = 0;
        qint32 kernelParent = 0;
        std::optional<QString> appScope;
        std::optional<quint64> bytes;
        quint64 residentAtRead = 0;
        // Zero while the figure was never read.
        qint64 readAtMs = 0;
        bool seen = false;
    };

    // The entry of `pid`, emptied when its number now names another process.
    Entry& entry(qint32 pid, const QByteArray& startTime);

    QHash<qint32, Entry> m_entries;
};

} // namespace platform
