#pragma once

#include "Platform/OutputVolume.h"

#include <memory>

namespace platform {

class PulseConnection;

// The default sink of the PulseAudio server (PipeWire's Pulse server answers the same), on the
// application's one connection: read from what the server last said, changed without waiting.
class PulseOutputVolume final : public OutputVolume {
public:
    explicit PulseOutputVolume(std::shared_ptr<PulseConnection> connection);

    std::optional<float> volume() override;
    bool isMuted() override;
    bool setVolume(float volume) override;
    bool setMuted(bool muted) override;

private:
    std::shared_ptr<PulseConnection> m_connection;
};

} // namespace platform
