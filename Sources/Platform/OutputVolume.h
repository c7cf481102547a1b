#pragma once

#include <optional>

namespace platform {

// The volume and mute state of the default sound output. Calls wait for the sound server's
// answer (briefly: a server that does not answer counts as absent).
class OutputVolume {
public:
    virtual ~OutputVolume() = default;

    // From 0 to 1; absent when there is no sound server or no default output.
    virtual std::optional<float> volume() = 0;
    // False also when it cannot be read.
    virtual bool isMuted() = 0;
    // Clamps to 0…1, keeping the balance between channels; true when the server took it.
    virtual bool setVolume(float volume) = 0;
    virtual bool setMuted(bool muted) = 0;
};

} // namespace platform
