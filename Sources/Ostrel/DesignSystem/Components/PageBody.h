#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// The scrolling area under a page header: the page's sections stacked from the leading edge. In a
// wide window they keep a readable width, centred, and the scrolling area still spans the window.
struct PageBody {
    // The widest a page's content and its header's row grow, margins included.
    static constexpr double readableWidth = 860;

    viewkit::View content;

    viewkit::View body() const;
};

} // namespace ostrel
