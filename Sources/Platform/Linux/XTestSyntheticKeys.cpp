#include "Platform/Linux/XTestSyntheticKeys.h"

#include "Platform/Linux/KeysymModifiers.h"
#include "Platform/Linux/OwnSyntheticKeys.h"
#include "Platform/Linux/X11Connection.h"

#include <QList>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace platform {

XTestSyntheticKeys::XTestSyntheticKeys()
{
    m_thread.setObjectName(QStringLiteral("synthetic keys"));
    m_worker.moveToThread(&m_thread);
    m_thread.start();
    onKeysThread([this](Sender& sender) { open(sender); });
}

XTestSyntheticKeys::~XTestSyntheticKeys()
{
    // Presses asked are sent first; the connection goes on the thread its events were handled on.
    onKeysThread([this](Sender& sender) {
        sender.connection.reset();
        m_thread.quit();
    });
    m_thread.wait();
}

bool XTestSyntheticKeys::press(quint32 keysym, Qt::KeyboardModifiers modifiers)
{
    if (m_unavailable)
        return false;
    if (m_map) {
        if (m_map->keycode(keysym) == 0)
            return false;
        for (const quint32 modifier : keysymsOfModifiers(modifiers)) {
            if (m_map->keycode(modifier) == 0)
                return false;
        }
    }
    onKeysThread([keysym, modifiers](Sender& sender) { send(sender, keysym, modifiers); });
    return true;
}

void XTestSyntheticKeys::onKeysThread(std::function<void(Sender&)> job)
{
    QMetaObject::invokeMethod(
        &m_worker, [this, job = std::move(job)] { job(m_sender); }, Qt::QueuedConnection);
}

void XTestSyntheticKeys::open(Sender& sender)
{
    auto connection = std::make_unique<X11Connection>();
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!connection->isOpen() || !XTestQueryExtension(connection->display(), &eventBase, &errorBase, &major, &minor)) {
        QMetaObject::invokeMethod(
            &m_context, [this] { m_unavailable = true; }, Qt::QueuedConnection);
        return;
    }
    // A client of the keyboard extension, as Xlib makes every one, hears of a new map only when it
    // asks for the extension's events; a server without the extension tells every client.
    Display* display = connection->display();
    int opcode = 0, xkbEvents = 0, xkbErrors = 0, xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    const bool xkb = XkbQueryExtension(display, &opcode, &xkbEvents, &xkbErrors, &xkbMajor, &xkbMinor);
    if (xkb)
        XkbSelectEvents(display, XkbUseCoreKbd, XkbMapNotifyMask, XkbMapNotifyMask);
    connection->setEventHandler([this, &sender, xkb, xkbEvents](XEvent& event) {
        const bool changed = xkb
            ? event.type == xkbEvents && reinterpret_cast<XkbAnyEvent&>(event).xkb_type == XkbMapNotify
            : event.type == MappingNotify;
        if (changed)
            readMap(sender);
    });
    sender.connection = std::move(connection);
    readMap(sender);
}

void XTestSyntheticKeys::readMap(Sender& sender)
{
    Display* display = sender.connection->display();
    int minKeycode = 0, maxKeycode = 0, perKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    KeySym* keysyms = XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    if (!keysyms)
        return;
    std::vector<quint32> list(keysyms, keysyms + size_t(maxKeycode - minKeycode + 1) * size_t(perKeycode));
    XFree(keysyms);
    sender.map.emplace(minKeycode, perKeycode, std::move(list));
    QMetaObject::invokeMethod(
        &m_context, [this, map = *sender.map] { m_map = map; }, Qt::QueuedConnection);
}

void XTestSyntheticKeys::send(Sender& sender, quint32 keysym, Qt::KeyboardModifiers modifiers)
{
    if (!sender.connection || !sender.map)
        return;
    const KeyboardMap& map = *sender.map;
    const KeyCode key = map.keycode(keysym);
    if (key == 0)
        return;
    QList<KeyCode> wanted;
    for (const quint32 modifier : keysymsOfModifiers(modifiers)) {
        const KeyCode code = map.keycode(modifier);
        if (code == 0)
            return;
        wanted.append(code);
    }

    // Modifier keys the user holds right now would otherwise join the shortcut.
    Display* display = sender.connection->display();
    char keys[32] = {};
    XQueryKeymap(display, keys);
    QList<KeyCode> held;
    for (int code = 0; code < 256; ++code) {
        if ((keys[code / 8] & (1 << (code % 8))) && modifierOfKeysym(map.keysym(quint8(code))))
            held.append(KeyCode(code));
    }

    const auto sendKey = [display](KeyCode code, bool down) {
        OwnSyntheticKeys::sent(code, down);
        XTestFakeKeyEvent(display, code, down, CurrentTime);
    };
    for (const KeyCode code : held)
        sendKey(code, false);
    for (const KeyCode code : wanted)
        sendKey(code, true);
    sendKey(key, true);
    sendKey(key, false);
    for (auto it = wanted.crbegin(); it != wanted.crend(); ++it)
        sendKey(*it, false);
    for (const KeyCode code : held)
        sendKey(code, true);
    XFlush(display);
}

} // namespace platform
