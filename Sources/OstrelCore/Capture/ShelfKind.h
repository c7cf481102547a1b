#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// What a shelf item is; stored as its text.
enum class ShelfKind { screenshot, recording, file, voice };

template <>
struct RawValues<ShelfKind> {
    static constexpr std::array cases {
        std::pair {ShelfKind::screenshot, "screenshot"},
        std::pair {ShelfKind::recording, "recording"},
        std::pair {ShelfKind::file, "file"},
        std::pair {ShelfKind::voice, "voice"},
    };
};

} // namespace ostrel
