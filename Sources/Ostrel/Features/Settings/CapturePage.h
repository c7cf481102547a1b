#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The "Capture" settings page: what is kept of new screenshots, the clipboard history with its
// shortcut and automatic paste, and captured notifications with the applications left out.
struct CapturePage {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
