#pragma once

#include "Platform/Microphone.h"

namespace platform {

// Microphone inputs on the PulseAudio server's default source.
class PulseMicrophone final : public Microphone {
public:
    std::unique_ptr<AudioInput> makeInput() override;
    bool requestAccess() override;
};

} // namespace platform
