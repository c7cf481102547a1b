#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The notch's Scripts tab: the saved scripts, each started in the teleprompter from here, and
// buttons that hand over to the scripts page for writing.
struct ScriptsTab {
    AppModel& model;

    viewkit::View body() const;

private:
    viewkit::View header() const;
    viewkit::View emptyState() const;
};

} // namespace ostrel
