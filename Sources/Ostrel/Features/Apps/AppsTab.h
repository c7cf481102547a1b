#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The applications used today: how often each came to the front, how long it stayed there, and
// one dot per hour of the day.
struct AppsTab {
    AppModel& model;

    static constexpr int shownRows = 12;

    viewkit::View body() const;
};

} // namespace ostrel
