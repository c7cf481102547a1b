#include "OstrelCore/Services/SystemMemory.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace ostrel {

namespace {

// The value of a line "<key>:   <number> kB", in bytes.
std::optional<quint64> field(QByteArrayView text, QByteArrayView key)
{
    for (QByteArrayView line : QByteArray(text.data(), text.size()).split('\n')) {
        if (!line.startsWith(key) || line.size() <= key.size() || line[key.size()] != ':')
            continue;
        QByteArrayView rest = line.sliced(key.size() + 1).trimmed();
        if (!rest.endsWith("kB"))
            return std::nullopt;
        bool ok = false;
        const quint64 kibibytes = rest.chopped(2).trimmed().toULongLong(&ok);
        return ok ? std::optional<quint64>(kibibytes * 1024) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

SystemMemory SystemMemory::fromMeminfo(QByteArrayView text)
{
    const std::optional<quint64> total = field(text, "MemTotal");
    const std::optional<quint64> available = field(text, "MemAvailable");
    SystemMemory memory;
    memory.totalBytes = total.value_or(0);
    if (total && available)
        memory.usedBytes = *available < *total ? *total - *available : 0;
    return memory;
}

} // namespace ostrel
