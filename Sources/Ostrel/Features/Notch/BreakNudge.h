#pragma once

#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

class AppModel;

// Suggests a break after a long stretch: how long the user has worked, and two answers, take
// the break now or be reminded later. Shown in a break-nudge peek and in the Today tab.
struct BreakNudge {
    // Seconds of work to report.
    double worked = 0;
    AppModel& model;
    // After the snooze: the peek that shows the card ends with it, as the user has answered.
    std::function<void()> afterSnooze = [] {};

    viewkit::View body() const;
};

} // namespace ostrel
