#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The key held to talk to the assistant.
enum class TalkKey { fn, rightCommand, rightOption, control, off };

template <>
struct RawValues<TalkKey> {
    static constexpr std::array cases {
        std::pair {TalkKey::fn, "fn"},
        std::pair {TalkKey::rightCommand, "right_cmd"},
        std::pair {TalkKey::rightOption, "right_opt"},
        std::pair {TalkKey::control, "control"},
        std::pair {TalkKey::off, "off"},
    };
};

// The name the settings show, in the desktop's own key names.
QString label(TalkKey key);

} // namespace ostrel
