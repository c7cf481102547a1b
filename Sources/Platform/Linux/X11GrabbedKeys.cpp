#include "Platform/Linux/X11GrabbedKeys.h"

#include "Platform/KeyGrab.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform {

X11GrabbedKeys::X11GrabbedKeys()
{
    if (!isOpen())
        return;
    // Auto-repeat then arrives as further presses without releases in between.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display(), True, &supported);
    m_connection.setEventHandler([this](XEvent& event) { handle(event); });
}

int X11GrabbedKeys::grab(quint32 keysym, unsigned modifiers, bool anyModifiers, const QString& name, Handler handler)
{
    Display* dpy = display();
    if (!dpy)
        throw KeyGrabError(QStringLiteral("%1 can't be used: there is no X11 display.").arg(name).toStdString());
    const KeyCode keycode = XKeysymToKeycode(dpy, KeySym(keysym));
    if (keycode == 0)
        throw KeyGrabError(QStringLiteral("%1 isn't on this keyboard.").arg(name).toStdString());

    const Window root = DefaultRootWindow(dpy);
    const QList<unsigned> variants = anyModifiers ? QList<unsigned> {AnyModifier} : lockVariants(modifiers);
    QList<unsigned> taken;
    for (unsigned variant : variants) {
        X11ErrorTrap trap(dpy);
        XGrabKey(dpy, keycode, variant, root, False, GrabModeAsync, GrabModeAsync);
        if (const int error = trap.sync()) {
            for (unsigned done : taken)
                XUngrabKey(dpy, keycode, done, root);
            XSync(dpy, False);
            m_connection.dispatchPending();
            const QString reason = error == BadAccess
                ? QStringLiteral("%1 is already in use by another program.").arg(name)
                : QStringLiteral("%1 couldn't be set up (X error %2).").arg(name).arg(error);
            throw KeyGrabError(reason.toStdString());
        }
        taken.append(variant);
    }
    m_connection.dispatchPending();
    const int id = m_nextId++;
    m_grabs.insert(id, Grab {keycode, modifiers, anyModifiers, std::move(handler)});
    return id;
}

void X11GrabbedKeys::ungrab(int id)
{
    const auto it = m_grabs.constFind(id);
    if (it == m_grabs.constEnd())
        return;
    Display* dpy = display();
    const QList<unsigned> variants = it->anyModifiers ? QList<unsigned> {AnyModifier} : lockVariants(it->modifiers);
    for (unsigned variant : variants)
        XUngrabKey(dpy, it->keycode, variant, DefaultRootWindow(dpy));
    // Once the grab is gone, the key is free for the next program that asks.
    XSync(dpy, False);
    m_grabs.erase(it);
}

unsigned X11GrabbedKeys::maskOf(quint32 keysym) const
{
    Display* dpy = display();
    if (!dpy)
        return 0;
    const KeyCode keycode = XKeysymToKeycode(dpy, KeySym(keysym));
    XModifierKeymap* map = XGetModifierMapping(dpy);
    unsigned mask = 0;
    for (int modifier = 0; modifier < 8 && keycode != 0; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == keycode)
                mask |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

QList<unsigned> X11GrabbedKeys::lockVariants(unsigned modifiers) const
{
    const unsigned numLock = maskOf(XK_Num_Lock);
    QList<unsigned> variants {modifiers, modifiers | LockMask};
    if (numLock != 0)
        variants << (modifiers | numLock) << (modifiers | LockMask | numLock);
    return variants;
}

void X11GrabbedKeys::handle(XEvent& event)
{
    if (event.type == KeyRelease) {
        m_down.remove(event.xkey.keycode);
        return;
    }
    if (event.type != KeyPress)
        return;
    const unsigned keycode = event.xkey.keycode;
    const Press press {event.xkey.state, m_down.contains(keycode)};
    m_down.insert(keycode);
    const unsigned ignored = LockMask | maskOf(XK_Num_Lock);
    for (const Grab& grab : std::as_const(m_grabs)) {
        if (grab.keycode == keycode && (grab.anyModifiers || (press.state & 0xFFu & ~ignored) == grab.modifiers)) {
            // A copy: the handler may release grabs.
            const Handler handler = grab.handler;
            handler(press);
            return;
        }
    }
}

} // namespace platform
