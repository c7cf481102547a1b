#pragma once

#include "Platform/OutputVolume.h"

#include <algorithm>

namespace platform {

// An output whose level a test sets; with `volumeLevel` absent there is no output at all.
class FakeOutputVolume final : public OutputVolume {
public:
    std::optional<float> volume() override { return volumeLevel; }
    bool isMuted() override { return volumeLevel && muted; }

    bool setVolume(float volume) override
    {
        if (!volumeLevel)
            return false;
        volumeLevel = std::clamp(volume, 0.0f, 1.0f);
        return true;
    }

    bool setMuted(bool mute) override
    {
        if (!volumeLevel)
            return false;
        muted = mute;
        return true;
    }

    std::optional<float> volumeLevel = 0.5f;
    bool muted = false;
};

} // namespace platform
