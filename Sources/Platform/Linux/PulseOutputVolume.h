#pragma once

#include "Platform/OutputVolume.h"

#include <functional>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

namespace platform {

// The default sink of the PulseAudio server (PipeWire's Pulse server answers the same), through
// libpulse. Connects on first use and again after the server went away; never starts a server.
class PulseOutputVolume final : public OutputVolume {
public:
    PulseOutputVolume();
    ~PulseOutputVolume() override;
    PulseOutputVolume(const PulseOutputVolume&) = delete;
    PulseOutputVolume& operator=(const PulseOutputVolume&) = delete;

    std::optional<float> volume() override;
    bool isMuted() override;
    bool setVolume(float volume) override;
    bool setMuted(bool muted) override;

private:
    struct Sink;

    bool connect();
    void disconnect();
    std::optional<Sink> defaultSink();
    // Waits until the server has answered `operation` (done turns true); false on time-out or
    // a lost connection.
    bool await(pa_operation* operation, const bool& done);
    bool runUntil(const std::function<bool()>& done);

    pa_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
};

} // namespace platform
