#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// A small arc that turns while work is under way; it stands still when the user asks for
// reduced motion.
struct Spinner {
    viewkit::Color tint;
    double size = 16;

    viewkit::View body() const;
};

} // namespace ostrel
