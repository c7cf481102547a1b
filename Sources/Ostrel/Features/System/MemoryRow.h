#pragma once

#include "OstrelCore/Monitor/AppMemory.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// One application of the memory list: icon, name, process count, a meter scaled to the largest
// row, its size and a Quit or Force Quit control. A click expands a multi-process application.
struct MemoryRow {
    AppMemory app;
    double fraction = 0;
    AppModel& model;

    // Only an application with more than two processes has a breakdown worth showing.
    static bool canExpand(const AppMemory& app) { return app.bundlePath && app.processCount > 2; }

    // The row's quit slot, given whether the pointer is over the row.
    viewkit::View quitControl(bool hovering) const;
    viewkit::View body() const;
};

} // namespace ostrel
