#pragma once

#include "Ostrel/Features/Assistant/VoicePhase.h"
#include "ViewKit/View.h"

#include <functional>

namespace ostrel {

class VoiceAssistant;

// The voice panel's card for one phase: the live transcript with the microphone level while
// listening, the working text while thinking, then the answer, the typed text, a notice or the
// outcome of a command, with its buttons.
struct VoiceCard {
    VoicePhase phase;
    QString transcript;
    float level = 0;
    QString working;
    std::function<void()> copy = [] {};
    std::function<void()> close = [] {};
    std::function<void()> settings = [] {};

    viewkit::View body() const;
};

// The card of the assistant's current state, as the notch shows it in voice mode.
struct VoiceView {
    VoiceAssistant& assistant;
    // Opens the settings from a notice that offers them.
    std::function<void()> openSettings = [] {};

    viewkit::View body() const;
};

} // namespace ostrel
