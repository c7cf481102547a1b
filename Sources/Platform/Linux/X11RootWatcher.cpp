#include "Platform/Linux/X11RootWatcher.h"

#include <X11/Xlib.h>

namespace platform {

X11RootWatcher::X11RootWatcher(const QByteArray& displayName, QObject* parent)
    : QObject(parent)
    , m_connection(displayName)
{
    if (!m_connection.isOpen())
        return;
    const XWindow root = m_connection.x().root();
    m_connection.setEventHandler([this, root](XEvent& event) {
        if (event.type == PropertyNotify && event.xproperty.window == root)
            emit propertyChanged(event.xproperty.atom);
    });
    XSelectInput(m_connection.display(), root, PropertyChangeMask);
    // Listening before the caller's first reading over another connection: a change after it is heard.
    XSync(m_connection.display(), False);
}

} // namespace platform
