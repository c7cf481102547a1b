#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// The scrolling area under a page header: the page's sections stacked from the leading edge.
struct PageBody {
    viewkit::View content;

    viewkit::View body() const;
};

} // namespace ostrel
