#include "OstrelCore/DesignSystem/GrainNoise.h"

#include <cstdint>

namespace ostrel {

QByteArray GrainNoise::pixels()
{
    QByteArray bytes(side * side * 4, '\0');
    std::uint32_t state = 0x9E3779B9u;
    for (qsizetype offset = 0; offset < bytes.size(); offset += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const char grey = char(state & 0xFF);
        bytes[offset] = grey;
        bytes[offset + 1] = grey;
        bytes[offset + 2] = grey;
        bytes[offset + 3] = char(0xFF);
    }
    return bytes;
}

} // namespace ostrel
