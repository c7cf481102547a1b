#include "Platform/Linux/ProcBootTime.h"

#include <QFile>

namespace platform {

ProcBootTime::ProcBootTime(QString statPath)
    : m_statPath(std::move(statPath))
{
}

std::optional<QDateTime> ProcBootTime::bootInstant() const
{
    QFile stat(m_statPath);
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    // /proc files report size 0, so atEnd() is true at once; readAll reads on until the end.
    const QList<QByteArray> lines = stat.readAll().split('\n');
    for (const QByteArray& rawLine : lines) {
        const QByteArray line = rawLine.trimmed();
        if (!line.startsWith("btime "))
            continue;
        bool ok = false;
        const qint64 seconds = line.mid(6).trimmed().toLongLong(&ok);
        if (!ok || seconds < 1)
            return std::nullopt;
        return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    }
    return std::nullopt;
}

} // namespace platform
