#pragma once

#include "ViewKit/State.h"
#include "ViewKit/View.h"

namespace ostrel {

class AppModel;
class NotchState;

// The closed notch: nothing but the notch's own height, or while something is live one icon and
// one short text, in wings beside the notch or in a chin below it.
struct ClosedNotch {
    const AppModel& model;
    const NotchState& state;

    viewkit::View body() const;

private:
    viewkit::View icon(viewkit::State<bool> pulse) const;
    viewkit::View text() const;
};

} // namespace ostrel
