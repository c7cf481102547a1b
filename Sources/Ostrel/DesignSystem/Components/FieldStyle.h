#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// The look of every text field: bare text in the body font on a rounded surface with a border,
// an accent ring while it has the keyboard focus. Applied with `field.modifier(FieldStyle{focused})`.
struct FieldStyle {
    bool focused = false;

    viewkit::View body(viewkit::View content) const;
};

} // namespace ostrel
