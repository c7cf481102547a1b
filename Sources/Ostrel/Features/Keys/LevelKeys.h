#pragma once

#include "Platform/MediaKeyGrabber.h"

#include <functional>
#include <optional>

namespace platform {
class Backlight;
class OutputVolume;
} // namespace platform

namespace ostrel {

struct Peek;

// Carries out a volume, mute or brightness key itself, in steps of one sixteenth (one sixty-fourth
// when fine), and shows the new level in the notch where the notch can show it. A grabbed key
// reaches nobody else, so it does its job whatever the notch shows. Main thread only.
class LevelKeys {
public:
    LevelKeys(platform::OutputVolume& volume, platform::Backlight& backlight, std::function<bool()> canShowLevel,
        std::function<void(const Peek&)> showPeek);

    // Whether the key's level can be read at all (there is a sound output, a backlight).
    bool canHandle(platform::MediaKey key) const;
    // True when the level changed; false when it cannot be read or written.
    bool pressed(platform::MediaKey key, bool fine);

private:
    // The new level, or none when it could not be changed.
    std::optional<Peek> stepVolume(bool up, bool fine);
    std::optional<Peek> toggleMute();
    std::optional<Peek> stepBrightness(bool up, bool fine);

    platform::OutputVolume& m_volume;
    platform::Backlight& m_backlight;
    std::function<bool()> m_canShowLevel;
    std::function<void(const Peek&)> m_showPeek;
};

} // namespace ostrel
