#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// A live blur of what lies behind the window. The view itself draws nothing: it asks the hosting
// window for a behind-window blur (BehindWindowBlurKey), which the compositor draws where it offers
// one; elsewhere the tint laid over it stands alone.
struct VisualEffect {
    enum class Material { hudWindow };
    Material material = Material::hudWindow;

    viewkit::View body() const;
};

// Whether some view of the tree wants the window's background blurred.
struct BehindWindowBlurKey {
    using Value = bool;
    static Value defaultValue() { return false; }
    static void reduce(Value& combined, Value next) { combined = combined || next; }
};

} // namespace ostrel
