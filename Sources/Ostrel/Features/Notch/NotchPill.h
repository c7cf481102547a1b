#pragma once

#include "ViewKit/Button.h"

#include <functional>

namespace ostrel {

// The button style of every text button in the notch: a small rounded pill, plain (a faint wash
// of ink) or primary (the accent with white text), in two sizes. Pressed, the whole pill dims.
struct NotchPill {
    bool primary = false;
    bool large = false;

    viewkit::View operator()(const viewkit::ButtonStyleConfiguration& configuration) const;
};

// A button label of the notch: a system symbol before the title.
viewkit::View symbolLabel(const QString& title, const QString& symbol);
// A small notch pill button with a symbol before its title.
viewkit::View pillButton(const QString& title, const QString& symbol, bool primary, std::function<void()> action);

} // namespace ostrel
