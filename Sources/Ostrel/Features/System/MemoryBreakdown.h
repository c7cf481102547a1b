#pragma once

#include "OstrelCore/Services/AppMemory.h"
#include "ViewKit/View.h"

namespace platform {
class Workspace;
}

namespace ostrel {

class AppModel;

// The expanded application's memory by process role, and for a browser a way to its own Task
// Manager.
struct MemoryBreakdown {
    AppMemory app;
    AppModel& model;

    // Whether the running application at the row's bundle path is a browser whose identifier
    // names one of the browser families that have their own Task Manager.
    static bool isBrowser(const AppMemory& app, const platform::Workspace& workspace);

    viewkit::View body() const;
};

} // namespace ostrel
