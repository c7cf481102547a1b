#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// A padded, full-width pastel card around any content.
struct TintCard {
    viewkit::Color tint;
    double padding = 14;
    viewkit::View content;

    viewkit::View body() const;
};

} // namespace ostrel
