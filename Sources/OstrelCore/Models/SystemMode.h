#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// Whether the system tab shows memory or storage.
enum class SystemMode { memory, storage };

template <>
struct RawValues<SystemMode> {
    static constexpr std::array cases {
        std::pair {SystemMode::memory, "Memory"},
        std::pair {SystemMode::storage, "Storage"},
    };
};

} // namespace ostrel
