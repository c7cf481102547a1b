#include "OstrelCore/Monitor/SystemMemory.h"

#include "OstrelCore/Monitor/KilobyteField.h"

namespace ostrel {

SystemMemory SystemMemory::fromMeminfo(QByteArrayView text)
{
    const std::optional<quint64> total = kilobyteField(text, "MemTotal");
    const std::optional<quint64> available = kilobyteField(text, "MemAvailable");
    SystemMemory memory;
    memory.totalBytes = total.value_or(0);
    if (total && available)
        memory.usedBytes = *available < *total ? *total - *available : 0;
    return memory;
}

} // namespace ostrel
