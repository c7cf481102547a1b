#pragma once

#include "Ostrel/Features/Overview/DashboardData.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// What was captured today: screenshots with a few draggable thumbnails, copies with the newest
// one, and notification banners; each row opens the notch on its tab.
struct CapturedTodayCard {
    DashboardData data;
    AppModel* model;

    viewkit::View body() const;
};

} // namespace ostrel
