#pragma once

#include "ViewKit/Button.h"

namespace ostrel {

// The style of the voice panel's text buttons: the title alone on a small rounded fill, the
// core blue for the primary button and a faint white wash otherwise; a press changes the fill.
struct VoiceButton {
    bool primary = false;

    viewkit::View operator()(const viewkit::ButtonStyleConfiguration& configuration) const;
};

} // namespace ostrel
