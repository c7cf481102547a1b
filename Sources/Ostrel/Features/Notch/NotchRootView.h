#pragma once

#include "ViewKit/Transition.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchController;
class NotchState;

// The notch itself: the surface clipped to the notch outline for the current mode, anchored at
// the top centre of the panel, with the mode's content inside, the drop ring, the hairline under
// the notch line, and the pointer and dropped files routed to the controller.
struct NotchRootView {
    // Written by the open panel and the peeks' buttons.
    AppModel& model;
    // Written by the drop handling.
    NotchState& state;
    NotchController& controller;

    viewkit::View body() const;
};

// How notch content comes and goes: it comes in on a spring after 0.05 s, fading in, growing from
// 94 % at the top centre, sharpening from a blur of 8 and sliding down 8 points into place; it
// goes with a quick fade.
viewkit::Transition notchPop();

// The effect behind notchPop at `progress` (0 hidden, 1 at rest).
viewkit::TransitionEffect notchPopEffect(double progress);

} // namespace ostrel
