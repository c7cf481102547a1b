// The process's resident memory, as the kernel counts it in /proc/self/status.
#pragma once

#include <QByteArray>
#include <QFile>

namespace bench {

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); 0 when it cannot be read.
inline qint64 statusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts a fresh peak: the kernel resets the high-water mark of the resident set to its current size.
inline void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace bench
