#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The countdown's control under today's summary: preset lengths while none runs, else the time
// left with buttons to add five minutes and to stop.
struct TimerControl {
    AppModel& model;

    static constexpr int presets[] = {5, 15, 25, 45};

    viewkit::View body() const;
};

} // namespace ostrel
