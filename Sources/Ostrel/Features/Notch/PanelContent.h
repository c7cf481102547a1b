#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchController;
class NotchState;

// What fills the open panel below its header: the drop zones while a drag is over the notch,
// else the export view while it is asked for, else the selected tab's view.
struct PanelContent {
    AppModel& model;
    const NotchState& state;
    NotchController& controller;

    viewkit::View body() const;
};

} // namespace ostrel
