#include "OstrelCore/Export/CRC32.h"

namespace ostrel {

const std::array<std::uint32_t, 256>& CRC32::table()
{
    static const std::array<std::uint32_t, 256> entries = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t i = 0; i < t.size(); ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return entries;
}

std::uint32_t CRC32::checksum(QByteArrayView data)
{
    const auto& t = table();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : data)
        c = t[(c ^ std::uint8_t(byte)) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace ostrel
