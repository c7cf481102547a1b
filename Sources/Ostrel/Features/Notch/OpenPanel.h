#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchController;
class NotchState;

// The open notch: a header in the menu-bar strip on both sides of the notch (the tab bar, then
// the work indicator and the Open, Export, Settings and Close buttons), the selected tab below
// it, a footer with the Today and System tabs' mode switches, and a grabber. It keeps nothing:
// the tab, the export flag and the modes live in the model.
struct OpenPanel {
    AppModel& model;
    const NotchState& state;
    NotchController& controller;

    viewkit::View body() const;
};

} // namespace ostrel
