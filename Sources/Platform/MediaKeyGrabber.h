#pragma once

#include "Platform/KeyGrab.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

enum class MediaKey { VolumeUp, VolumeDown, Mute, BrightnessUp, BrightnessDown };

// What the user calls the key, e.g. "Volume Up".
QString displayName(MediaKey key);

// The keyboard's volume and brightness keys.
//
// Grabbing is all or nothing per key: X11 cannot hand a grabbed key press on to the desktop,
// so while a key is grabbed every press of it, with any modifiers, comes here and none reaches
// the desktop's own volume or brightness handling, whatever the handler does. Grab only the
// keys the application can carry out itself, and release a grab to give the key back.
class MediaKeyGrabber {
public:
    virtual ~MediaKeyGrabber() = default;

    virtual bool isAvailable() const = 0;

    // `onPressed` runs on the main thread for every press, auto-repeated ones included; `fine`
    // is true when Shift and Alt are both held (other modifiers may be held too).
    // Throws KeyGrabError when another program holds the key or the keyboard lacks it.
    virtual std::unique_ptr<KeyGrab> grab(MediaKey key, std::function<void(bool fine)> onPressed) = 0;
};

} // namespace platform
