#pragma once

#include "OstrelCore/Monitor/FolderUsage.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

class AppModel;

// One folder of the storage list: icon, name, a meter scaled to the largest entry, its size, and
// while hovered a button that shows it in the file manager. A tap opens it when `open` is set.
struct FolderRow {
    FolderUsage folder;
    double fraction = 0;
    std::function<void()> open;
    AppModel& model;

    viewkit::View body() const;
};

} // namespace ostrel
