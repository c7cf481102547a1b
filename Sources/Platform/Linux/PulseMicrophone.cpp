#include "Platform/Linux/PulseMicrophone.h"

#include "Platform/Linux/PulseAudioInput.h"

namespace platform {

std::unique_ptr<AudioInput> PulseMicrophone::makeInput()
{
    return std::make_unique<PulseAudioInput>();
}

bool PulseMicrophone::requestAccess()
{
    return PulseAudioInput::hasDefaultSource();
}

} // namespace platform
