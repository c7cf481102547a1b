#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The last page of the main window: who the application is, what it keeps and where, and quit.
struct AboutPage {
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
