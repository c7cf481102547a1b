#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// One step of the getting-started list.
enum class TourStep { screenshot, copy, clipboardShortcut, teleprompter };

template <>
struct RawValues<TourStep> {
    static constexpr std::array cases {
        std::pair {TourStep::screenshot, "screenshot"},
        std::pair {TourStep::copy, "copy"},
        std::pair {TourStep::clipboardShortcut, "clipboard_shortcut"},
        std::pair {TourStep::teleprompter, "teleprompter"},
    };
};

} // namespace ostrel
