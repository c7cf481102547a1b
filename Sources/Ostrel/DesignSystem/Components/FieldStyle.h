#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// The look of every text field: bare text in the body font on a rounded surface with a border.
// Applied with `field.modifier(FieldStyle{})`.
struct FieldStyle {
    viewkit::View body(viewkit::View content) const;
};

} // namespace ostrel
