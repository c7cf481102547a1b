#pragma once

#include "OstrelCore/Support/RawValue.h"

namespace ostrel {

// Whether the today tab shows the day or the week.
enum class TodayMode { day, week };

template <>
struct RawValues<TodayMode> {
    static constexpr std::array cases {
        std::pair {TodayMode::day, "Day"},
        std::pair {TodayMode::week, "Week"},
    };
};

} // namespace ostrel
