#pragma once

#include "ViewKit/View.h"

#include <utility>
#include <vector>

namespace viewkit {

// A container's children as listed: groups (and ForEach) spliced in place, empty views
// dropped; each child with the segment that names it among its siblings (its explicit id
// when it has one, so that reordered items keep their state).
std::vector<std::pair<View, QString>> flattenChildren(const ViewList& children);

// The explicit id a view carries at its top, if any.
std::optional<QString> explicitId(const View& view);

} // namespace viewkit
