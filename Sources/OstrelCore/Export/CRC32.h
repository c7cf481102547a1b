#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace ostrel {

// The checksum every ZIP entry carries: reflected polynomial 0xEDB88320, initial value and final
// XOR 0xFFFFFFFF. Eight bytes are folded in per step through eight tables ("slicing by eight"),
// several times faster than a byte at a time on a workbook's megabytes.
struct CRC32 {
    using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

    static std::uint32_t checksum(QByteArrayView data);
    // Table 0 is the classic byte-at-a-time table; table k advances a byte k more places.
    // Built on first use, once, even when the first uses race; read-only afterwards.
    static const Tables& tables();
};

} // namespace ostrel
