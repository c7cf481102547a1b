#pragma once

#include "Platform/MediaKeyGrabber.h"

#include <functional>

namespace platform {
class Backlight;
class OutputVolume;
} // namespace platform

namespace ostrel {

struct Peek;

// Carries out a volume, mute or brightness key itself and shows the new level in the notch:
// steps of one sixteenth, one sixty-fourth when fine. Main thread only.
class LevelKeys {
public:
    LevelKeys(platform::OutputVolume& volume, platform::Backlight& backlight, std::function<bool()> canShowLevel,
        std::function<void(const Peek&)> showPeek);

    // Whether the key's level can be read at all (there is a sound output, a backlight).
    bool canHandle(platform::MediaKey key) const;
    // True when the level changed and its peek was shown; false when the notch cannot show a
    // level now or the level cannot be read or written.
    bool pressed(platform::MediaKey key, bool fine);

private:
    bool stepVolume(bool up, bool fine);
    bool toggleMute();
    bool stepBrightness(bool up, bool fine);

    platform::OutputVolume& m_volume;
    platform::Backlight& m_backlight;
    std::function<bool()> m_canShowLevel;
    std::function<void(const Peek&)> m_showPeek;
};

} // namespace ostrel
