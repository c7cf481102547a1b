#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// Pages the Today tab's day view through past days: back, the shown day's title (which returns
// to today) and forward. The day shown is the model's viewed day; the stepper keeps nothing.
struct DayStepper {
    AppModel& model;

    viewkit::View body() const;
    // Shows the day `days` away from the one shown now, by the model clock's calendar.
    void step(int days) const;
};

} // namespace ostrel
