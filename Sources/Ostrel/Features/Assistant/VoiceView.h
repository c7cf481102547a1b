#pragma once

#include "ViewKit/View.h"

namespace ostrel {

class VoiceAssistant;

// The notch's panel in voice mode: whatever the assistant's phase is, below the notch, over a
// navy glow that brightens while it listens or thinks. It keeps no state; its buttons call the
// assistant, and it reports the height its content takes so the notch can fit it.
struct VoiceView {
    VoiceAssistant& assistant;
    double notchHeight = 0;

    viewkit::View body() const;
};

} // namespace ostrel
