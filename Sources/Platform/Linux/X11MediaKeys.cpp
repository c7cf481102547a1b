#include "Platform/Linux/X11MediaKeys.h"

#include "Platform/Linux/X11GrabHandle.h"

#include <X11/XF86keysym.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform {

namespace {

quint32 keysymOf(MediaKey key)
{
    switch (key) {
    case MediaKey::VolumeUp: return XF86XK_AudioRaiseVolume;
    case MediaKey::VolumeDown: return XF86XK_AudioLowerVolume;
    case MediaKey::Mute: return XF86XK_AudioMute;
    case MediaKey::BrightnessUp: return XF86XK_MonBrightnessUp;
    case MediaKey::BrightnessDown: return XF86XK_MonBrightnessDown;
    }
    return 0;
}

} // namespace

std::unique_ptr<KeyGrab> X11MediaKeys::grab(MediaKey key, std::function<void(bool fine)> onPressed)
{
    const unsigned fine = ShiftMask | m_keys.maskOf(XK_Alt_L);
    const int id = m_keys.grab(keysymOf(key), 0, true, displayName(key),
        [fine, onPressed = std::move(onPressed)](
            const X11GrabbedKeys::Press& press) { onPressed((press.state & fine) == fine); });
    return std::make_unique<X11GrabHandle>(m_keys, id);
}

} // namespace platform
