#pragma once

#include <memory>

namespace platform {

class AudioInput;

// The microphone service: one input per capture, and whether the application may listen.
class Microphone {
public:
    virtual ~Microphone() = default;

    virtual std::unique_ptr<AudioInput> makeInput() = 0;
    // Linux gates no microphone behind a prompt: access is granted when an input exists.
    virtual bool requestAccess() = 0;

    // Why access fails: there is no input to listen to.
    static constexpr const char* missing
        = "No microphone found: plug one in, and check that the sound server (PulseAudio or PipeWire) runs.";
};

} // namespace platform
