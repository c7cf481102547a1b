#pragma once

#include <QtGlobal>
#include <Qt>

namespace platform {

// One key going down or up anywhere on the desktop, as the keyboard reported it.
struct KeyEvent {
    enum class Kind { Press, Release };

    Kind kind = Kind::Press;
    // The key's unshifted symbol (an X keysym: XK_Alt_R, XK_v, XF86XK_AudioMute, …), which tells
    // the left and right modifier keys apart.
    quint32 keysym = 0;
    // The keyboard's own code for the key position.
    quint32 keycode = 0;
    // Modifiers held once this event has taken effect (a press of Right Alt includes Alt).
    Qt::KeyboardModifiers modifiers;
    // A press of a key that was already down: the keyboard's auto-repeat.
    bool isRepeat = false;
    // Sent by a program (ours or another) rather than typed on a keyboard.
    bool isSynthetic = false;
    // Sent by this process (a paste, a shortcut it pressed); implies isSynthetic.
    bool isOwn = false;
    // The server's clock in milliseconds; differences between events give their timing.
    quint64 timeMs = 0;
};

} // namespace platform
