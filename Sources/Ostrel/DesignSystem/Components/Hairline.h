#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// A one-point rule in the border colour, as wide as it is offered.
struct Hairline {
    viewkit::View body() const;
};

} // namespace ostrel
