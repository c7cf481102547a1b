#pragma once

#include "Ostrel/Features/Today/TodayHover.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The Today tab's day strip: a dot per five minutes of the shown day, a column per half hour,
// with hour labels under it. A dot or a label under the pointer chooses the detail's window.
struct DayStrip {
    AppModel& model;
    TodayHover hover;

    // The strip's height for a gap between dots.
    static double height(double gap) { return (gap + 7) * 6 - gap + 4 + 12; }
    // The width of one dot when the strip is `width` wide.
    static double cellWidth(double width, double gap) { return (width - 47 * gap) / 48; }

    viewkit::View body() const;

private:
    viewkit::View hourLabel(int hour, double width, const QDateTime& dayStart) const;
};

} // namespace ostrel
