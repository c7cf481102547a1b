#include "Ostrel/Features/Assistant/VoiceAssistant.h"

#include "Ostrel/Features/Assistant/VoicePanelLayout.h"

namespace ostrel {

double VoiceAssistant::contentHeight() const
{
    const VoicePhase& current = phase.get();
    const std::optional<Measured>& measured = measuredHeight.get();
    if (measured && measured->phase == current)
        return measured->height;
    return estimatedContentHeight(current, current.is(VoicePhase::Kind::notice) ? transcript.get() : QString());
}

} // namespace ostrel
