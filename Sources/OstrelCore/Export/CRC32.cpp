#include "OstrelCore/Export/CRC32.h"

#include <QtEndian>

namespace ostrel {

const CRC32::Tables& CRC32::tables()
{
    static const Tables entries = [] {
        Tables t {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::uint32_t i = 0; i < 256; ++i) {
            for (size_t k = 1; k < t.size(); ++k)
                t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
        }
        return t;
    }();
    return entries;
}

std::uint32_t CRC32::checksum(QByteArrayView data)
{
    const Tables& t = tables();
    std::uint32_t c = 0xFFFFFFFFu;
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
    qsizetype left = data.size();
    for (; left >= 8; left -= 8, p += 8) {
        const std::uint32_t low = c ^ qFromLittleEndian<std::uint32_t>(p);
        const std::uint32_t high = qFromLittleEndian<std::uint32_t>(p + 4);
        c = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24]
            ^ t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; left > 0; --left, ++p)
        c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

} // namespace ostrel
