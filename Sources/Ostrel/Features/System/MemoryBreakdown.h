#pragma once

#include "OstrelCore/Monitor/AppMemory.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The expanded application's memory by process role, and for a browser a way to its own Task
// Manager.
struct MemoryBreakdown {
    AppMemory app;
    AppModel& model;

    viewkit::View body() const;
};

} // namespace ostrel
