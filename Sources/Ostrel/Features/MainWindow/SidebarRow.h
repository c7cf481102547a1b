#pragma once

#include "Ostrel/App/AppPage.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;

// One page's row in the sidebar, marked while its page is the current one; a click makes it so.
// A body of its own, so that a page switch redraws the rows, not the column around them.
struct SidebarRow {
    AppModel* model;
    AppPage page;

    viewkit::View body() const;
};

} // namespace ostrel
