#pragma once

#include "Platform/WindowBackdrop.h"

namespace ostrel {

// The environment value the main window sets from the desktop: what can show behind it. A view
// anywhere else is drawn as on a desktop without a compositor.
struct BackdropKey {
    using Value = platform::WindowBackdrop::Capability;
    static Value defaultValue() { return Value::opaque; }
};

} // namespace ostrel
