#pragma once

#include "Ostrel/App/Peek.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchController;
class NotchState;

// One transient notch message, below the strip that lies behind the physical notch: a short
// band (copied, pulse, level), a line with a symbol, or a card with buttons.
struct PeekView {
    Peek peek;
    AppModel& model;
    const NotchState& state;
    NotchController& controller;

    viewkit::View body() const;

private:
    viewkit::View content() const;
};

} // namespace ostrel
