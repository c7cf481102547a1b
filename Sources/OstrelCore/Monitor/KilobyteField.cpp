#include "OstrelCore/Monitor/KilobyteField.h"

namespace ostrel {

std::optional<quint64> kilobyteField(QByteArrayView text, QByteArrayView key)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        if (!line.startsWith(key) || line.size() <= key.size() || line[key.size()] != ':')
            continue;
        const QByteArrayView value = line.sliced(key.size() + 1).trimmed();
        if (!value.endsWith("kB"))
            return std::nullopt;
        bool ok = false;
        // The kernel's "kB" is 1024 bytes.
        const quint64 kibibytes = value.chopped(2).trimmed().toULongLong(&ok);
        return ok ? std::optional<quint64>(kibibytes * 1024) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace ostrel
