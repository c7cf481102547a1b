#pragma once

#include "ViewKit/Button.h"

namespace ostrel {

// The main window's button: a soft pill of the palette's selection colour, or of the accent
// when prominent. Applied with `button.buttonStyle(SoftButtonStyle{prominent})`.
struct SoftButtonStyle {
    bool prominent = false;

    viewkit::View operator()(const viewkit::ButtonStyleConfiguration& configuration) const;
};

} // namespace ostrel
