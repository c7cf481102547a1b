#pragma once

#include "Ostrel/Features/Today/TimeWindow.h"
#include "ViewKit/State.h"
#include "ViewKit/View.h"

#include <optional>

namespace ostrel {

class AppModel;

// The Today tab's detail column: the applications used in a time window, the hovered one or by
// default the last `recentMinutes` of today (all of a past day).
struct TodayDetail {
    AppModel& model;
    viewkit::State<std::optional<TimeWindow>> hovered;
    viewkit::State<int> recentMinutes;

    static constexpr int windowOptions[] = {30, 60, 90};
    static constexpr int shownApps = 3;

    TimeWindow window() const;
    viewkit::View body() const;

private:
    viewkit::View option(int minutes) const;
};

} // namespace ostrel
