#pragma once

#include <QtGlobal>
#include <Qt>

namespace platform {

// Key presses sent to whichever window has the keyboard focus, as if typed. Text is typed by
// putting it on the pasteboard and sending a paste, so every character arrives intact whatever
// the keyboard layout.
class SyntheticKeys {
public:
    virtual ~SyntheticKeys() = default;

    // False when the desktop does not accept synthetic input.
    virtual bool isAvailable() const = 0;

    // One press and release of the key for `keysym` (an X keysym: 'w', XK_BackSpace,
    // XF86XK_AudioPlay, …) with exactly `modifiers` held: modifiers the user holds at the moment
    // are let go for the press and held again afterwards. Answered at once from the keyboard map
    // kept: false when unavailable or when the map has no key for the symbol. The keys are sent
    // beside the event loop, after every press asked before, and after what this thread already
    // put on the pasteboard.
    virtual bool press(quint32 keysym, Qt::KeyboardModifiers modifiers) = 0;

    // Ctrl+V, the paste shortcut of Linux applications.
    bool pressPaste() { return press(quint32('v'), Qt::ControlModifier); }
};

} // namespace platform
