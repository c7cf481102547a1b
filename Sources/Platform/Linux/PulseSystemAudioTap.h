#pragma once

#include "Platform/SystemAudioTap.h"

#include <memory>
#include <mutex>

namespace platform {

class PulseAudioInput;
class PulseConnection;

// The default output's monitor on the PulseAudio server (PipeWire's Pulse server answers the
// same): a record stream that hears what plays without changing what the user hears. The stream
// runs on libpulse's thread, which writes to the track. Whether another program records from the
// microphone is answered from what the server last said.
class PulseSystemAudioTap final : public SystemAudioTap {
public:
    explicit PulseSystemAudioTap(std::shared_ptr<PulseConnection> connection);
    ~PulseSystemAudioTap() override;

    void start(std::shared_ptr<TrackWriter> writer) override;
    void stop() override;
    bool microphoneInUseElsewhere() override;

private:
    std::shared_ptr<PulseConnection> m_connection;
    std::mutex m_lock;
    std::shared_ptr<PulseAudioInput> m_input;
};

} // namespace platform
