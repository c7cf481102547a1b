#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace ostrel {

// The colour of the letter tile that stands in for an application without an icon: picked by a
// hash of the name, so a name always gets the same colour.
struct LetterTileColor {
    static constexpr std::array<std::uint32_t, 8> palette
        = {0x5B8DEF, 0xE5735C, 0x4DB37E, 0x9B6BE0, 0xE2A63B, 0x3FB0B8, 0xD9608E, 0x6F7BD8};
    // h = h × 31 + scalar over the name's Unicode scalars (64-bit, wrapping); the low three bits.
    static std::size_t index(const QString& name);
    static std::uint32_t forName(const QString& name) { return palette[index(name)]; }
};

} // namespace ostrel
