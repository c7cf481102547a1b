#pragma once

#include <optional>

namespace platform {

// The volume and mute state of the default sound output. Calls never wait for the sound server:
// reads give what it last said, and changes are sent without waiting for its answer.
class OutputVolume {
public:
    virtual ~OutputVolume() = default;

    // From 0 to 1; absent when there is no sound server or no default output.
    virtual std::optional<float> volume() = 0;
    // False also when it cannot be read.
    virtual bool isMuted() = 0;
    // Clamps to 0…1, keeping the balance between channels; true when the change was sent.
    virtual bool setVolume(float volume) = 0;
    virtual bool setMuted(bool muted) = 0;
};

} // namespace platform
