#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// The tabs of the open notch panel, in the order the tab bar shows them.
enum class NotchTab { rewind, today, music, apps, system, scripts, notifications, shelf, clipboard };

template <>
struct RawValues<NotchTab> {
    static constexpr std::array cases {
        std::pair {NotchTab::rewind, "rewind"},
        std::pair {NotchTab::today, "today"},
        std::pair {NotchTab::music, "music"},
        std::pair {NotchTab::apps, "apps"},
        std::pair {NotchTab::system, "system"},
        std::pair {NotchTab::scripts, "scripts"},
        std::pair {NotchTab::notifications, "notifications"},
        std::pair {NotchTab::shelf, "shelf"},
        std::pair {NotchTab::clipboard, "clipboard"},
    };
};

} // namespace ostrel
