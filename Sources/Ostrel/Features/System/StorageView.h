#pragma once

#include "ViewKit/View.h"

#include <QString>

namespace ostrel {

class AppModel;

// How full the disk is and which folders of the home take the space, largest first, with one
// level of drill-down; it starts scans and shows that one runs.
struct StorageView {
    AppModel& model;

    // "<p>% of your disk is used", p cut to a whole number.
    static QString usedHelp(double fraction);

    viewkit::View body() const;
};

} // namespace ostrel
