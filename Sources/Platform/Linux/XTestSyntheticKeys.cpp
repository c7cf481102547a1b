#include "Platform/Linux/XTestSyntheticKeys.h"

#include "Platform/Linux/KeysymModifiers.h"
#include "Platform/Linux/OwnSyntheticKeys.h"

#include <QList>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {

XTestSyntheticKeys::XTestSyntheticKeys()
{
    m_opening = QtConcurrent::run(&m_opener, [] {
        auto display = std::make_shared<X11Display>();
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (!display->isOpen() || !XTestQueryExtension(display->get(), &eventBase, &errorBase, &major, &minor))
            return std::shared_ptr<X11Display>();
        // Xlib fetches the keyboard map at the first look-up, and keeps it.
        XKeysymToKeycode(display->get(), XK_Control_L);
        return display;
    });
}

X11Connection* XTestSyntheticKeys::connection() const
{
    if (!std::exchange(m_openingTaken, true)) {
        if (const std::shared_ptr<X11Display> display = m_opening.result())
            m_connection = std::make_unique<X11Connection>(display);
    }
    return m_connection.get();
}

bool XTestSyntheticKeys::press(quint32 keysym, Qt::KeyboardModifiers modifiers)
{
    X11Connection* connection = this->connection();
    if (!connection)
        return false;
    Display* display = connection->display();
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
