#pragma once

#include "Ostrel/App/AppPage.h"
#include "ViewKit/View.h"

#include <QString>

#include <optional>
#include <vector>

namespace ostrel {

class AppModel;
class WorkTracker;

// The main window's left column: the brand with the live work status, and the pages in groups;
// a click makes a page the current one.
struct Sidebar {
    AppModel* model;
    std::vector<std::vector<AppPage>> groups;

    static constexpr double width = 216;

    // "Working · 1h 5m" while a session is open, else "On a break".
    static QString status(const WorkTracker& tracker);

    viewkit::View body() const;
};

} // namespace ostrel
