#include "Platform/Linux/XTestSyntheticKeys.h"

#include "Platform/Linux/KeysymModifiers.h"
#include "Platform/Linux/OwnSyntheticKeys.h"

#include <QList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace platform {

XTestSyntheticKeys::XTestSyntheticKeys()
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    m_available
        = m_connection.isOpen() && XTestQueryExtension(m_connection.display(), &eventBase, &errorBase, &major, &minor);
}

bool XTestSyntheticKeys::press(quint32 keysym, Qt::KeyboardModifiers modifiers)
{
    if (!m_available)
        return false;
    Display* display = m_connection.display();
    const KeyCode key = XKeysymToKeycode(display, KeySym(keysym));
    if (key == 0)
        return false;
    QList<KeyCode> wanted;
    for (quint32 modifier : keysymsOfModifiers(modifiers)) {
        const KeyCode code = XKeysymToKeycode(display, KeySym(modifier));
        if (code == 0)
            return false;
        wanted.append(code);
    }

    // Modifier keys the user holds right now would otherwise join the shortcut.
    char keys[32] = {};
    XQueryKeymap(display, keys);
    QList<KeyCode> held;
    for (int code = 0; code < 256; ++code) {
        if ((keys[code / 8] & (1 << (code % 8)))
            && modifierOfKeysym(quint32(XkbKeycodeToKeysym(display, KeyCode(code), 0, 0))))
            held.append(KeyCode(code));
    }

    X11ErrorTrap trap(display);
    const auto send = [display](KeyCode code, bool down) {
        OwnSyntheticKeys::sent(code, down);
        XTestFakeKeyEvent(display, code, down, CurrentTime);
    };
    for (KeyCode code : held)
        send(code, false);
    for (KeyCode code : wanted)
        send(code, true);
    send(key, true);
    send(key, false);
    for (auto it = wanted.crbegin(); it != wanted.crend(); ++it)
        send(*it, false);
    for (KeyCode code : held)
        send(code, true);
    return trap.sync() == 0;
}

} // namespace platform
