#pragma once

#include "ViewKit/View.h"

namespace viewkit {

// An indeterminate spinner of `diameter`, turning while it is shown.
View ProgressView(double diameter = 16);

} // namespace viewkit
