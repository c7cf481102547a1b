#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// The notch's System tab: the memory view or the storage view, as the model's system mode says.
struct SystemTab {
    AppModel& model;

    viewkit::View body() const;
};

} // namespace ostrel
