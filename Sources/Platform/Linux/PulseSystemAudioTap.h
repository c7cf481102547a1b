#pragma once

#include "Platform/SystemAudioTap.h"

#include <memory>
#include <mutex>

namespace platform {

class PulseAudioInput;

// The default output's monitor on the PulseAudio server (PipeWire's Pulse server answers the
// same): a record stream that hears what plays without changing what the user hears. The stream
// runs on libpulse's thread, which writes to the track. Never starts a server.
class PulseSystemAudioTap final : public SystemAudioTap {
public:
    PulseSystemAudioTap();
    ~PulseSystemAudioTap() override;

    void start(std::shared_ptr<TrackWriter> writer) override;
    void stop() override;
    bool microphoneInUseElsewhere() override;

private:
    std::recursive_mutex m_lock;
    std::unique_ptr<PulseAudioInput> m_input;
};

} // namespace platform
