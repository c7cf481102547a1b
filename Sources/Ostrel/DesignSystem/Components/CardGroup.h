#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// Rows of a page (usually separated by RowDividers) on one full-width glass card.
struct CardGroup {
    double padding = 0;
    viewkit::View content;

    viewkit::View body() const;
};

} // namespace ostrel
