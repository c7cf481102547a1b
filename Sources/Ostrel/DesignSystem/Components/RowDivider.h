#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// The rule between two rows of a card group, starting `inset` from the leading edge.
struct RowDivider {
    double inset = 0;

    viewkit::View body() const;
};

} // namespace ostrel
