#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>

namespace ostrel {

// The checksum every ZIP entry carries: reflected polynomial 0xEDB88320, initial value and final
// XOR 0xFFFFFFFF, one byte at a time through a table.
struct CRC32 {
    static std::uint32_t checksum(QByteArrayView data);
    // Built on first use, once, even when the first uses race; read-only afterwards.
    static const std::array<std::uint32_t, 256>& table();
};

} // namespace ostrel
