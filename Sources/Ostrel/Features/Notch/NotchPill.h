#pragma once

#include "ViewKit/Button.h"

namespace ostrel {

// The button style of every text button in the notch: a small rounded pill, plain (a faint wash
// of ink) or primary (the accent with white text), in two sizes. Pressed, the whole pill dims.
struct NotchPill {
    bool primary = false;
    bool large = false;

    viewkit::View operator()(const viewkit::ButtonStyleConfiguration& configuration) const;
};

} // namespace ostrel
