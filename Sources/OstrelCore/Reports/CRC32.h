#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace ostrel {

// The checksum every ZIP entry carries: reflected polynomial 0xEDB88320, initial value and final
// XOR 0xFFFFFFFF. Where the processor multiplies without carries (PCLMULQDQ), runs of 64 bytes
// and more are folded 16 bytes at a time in four lanes; the rest, and every run on a processor
// without it, goes eight bytes per step through eight tables ("slicing by eight").
struct CRC32 {
    using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

    static std::uint32_t checksum(QByteArrayView data);
    // Table 0 is the classic byte-at-a-time table; table k advances a byte k more places.
    // Built on first use, once, even when the first uses race; read-only afterwards.
    static const Tables& tables();
};

} // namespace ostrel
