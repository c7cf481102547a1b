#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// What a clipboard entry is; stored as its text.
enum class ClipboardKind { text, link, image, file };

template <>
struct RawValues<ClipboardKind> {
    static constexpr std::array cases {
        std::pair {ClipboardKind::text, "text"},
        std::pair {ClipboardKind::link, "link"},
        std::pair {ClipboardKind::image, "image"},
        std::pair {ClipboardKind::file, "file"},
    };
};

} // namespace ostrel
