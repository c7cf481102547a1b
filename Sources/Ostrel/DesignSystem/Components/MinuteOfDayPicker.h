#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/View.h"

#include <QDateTime>

namespace ostrel {

class Calendar;

// A compact hour-and-minute field editing a time of day kept as minutes after midnight.
struct MinuteOfDayPicker {
    viewkit::Binding<int> minute;

    viewkit::View body() const;

    // What the field shows for `minute` on the day of `now`: that time of day, the next time that
    // exists when a clock change skips it, and the current time for a minute outside 0 to 1439.
    static QDateTime selection(int minute, const QDateTime& now, const Calendar& calendar);
};

} // namespace ostrel
