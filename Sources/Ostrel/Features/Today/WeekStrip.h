#pragma once

#include "Ostrel/Features/Today/TodayHover.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The Today tab's week strip: a dot per clock hour for each of the last seven days, a row per day
// with its initial, hour labels under it. Hovering a dot chooses the detail's window; clicking
// one shows that day.
struct WeekStrip {
    AppModel& model;
    TodayHover hover;

    // Room for the day initials and the spacing after them.
    static constexpr double initials = 18;
    static double height(double gap) { return (gap + 6) * 7 - gap + 4 + 12; }
    static double cellWidth(double width, double gap) { return (width - initials - 23 * gap) / 24; }

    viewkit::View body() const;
};

} // namespace ostrel
