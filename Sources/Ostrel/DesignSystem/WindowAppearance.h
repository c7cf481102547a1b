#pragma once

#include "ViewKit/View.h"

#include <optional>

QT_FORWARD_DECLARE_CLASS(QWidget)

namespace ostrel {

// An invisible view that asks the window hosting it for a dark or a light appearance, whatever
// the desktop's own: the window applies it after the update that placed it
// (`onPreferenceChange<WindowAppearanceKey>` → `WindowAppearance::apply`), and keeps the last one
// when the view goes away.
struct WindowAppearance {
    bool dark = false;

    viewkit::View body() const;

    // Native widgets in the window (fields, pickers, menus, dialogs) take the matching palette.
    static void apply(QWidget& window, bool dark);
};

struct WindowAppearanceKey {
    using Value = std::optional<bool>;
    static Value defaultValue() { return std::nullopt; }
    static void reduce(Value& combined, Value next)
    {
        if (next)
            combined = next;
    }
};

} // namespace ostrel
