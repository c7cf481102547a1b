#pragma once

#include "Platform/Microphone.h"

namespace platform {

class PulseConnection;

// Microphone inputs on the PulseAudio server's default source, on the application's one
// connection; an output's monitor is never taken for a microphone.
class PulseMicrophone final : public Microphone {
public:
    explicit PulseMicrophone(std::shared_ptr<PulseConnection> connection);

    std::unique_ptr<AudioInput> makeInput() override;
    // From what the server last said: refused only when it is known to have no microphone.
    bool requestAccess() override;

private:
    std::shared_ptr<PulseConnection> m_connection;
};

} // namespace platform
