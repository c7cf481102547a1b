#pragma once

#include <QByteArrayView>

namespace ostrel {

// The machine's memory: bytes in use (never above the total; 0 when not measured) and in all.
struct SystemMemory {
    quint64 usedBytes = 0;
    quint64 totalBytes = 0;

    // From the text of the kernel's memory statistics (/proc/meminfo): in use is the total less
    // what is available to start new applications without swapping.
    static SystemMemory fromMeminfo(QByteArrayView text);

    bool operator==(const SystemMemory&) const = default;
};

} // namespace ostrel
