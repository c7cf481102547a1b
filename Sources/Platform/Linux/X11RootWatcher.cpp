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
        if (event.type != PropertyNotify)
            return;
        if (event.xproperty.window == root)
            emit propertyChanged(event.xproperty.atom);
        else if (event.xproperty.window == m_followed)
            emit windowPropertyChanged(event.xproperty.window);
    });
    XSelectInput(m_connection.display(), root, PropertyChangeMask);
    // Listening before the caller's first reading over another connection: a change after it is heard.
    XSync(m_connection.display(), False);
}

void X11RootWatcher::followWindow(std::optional<XWindow> window)
{
    if (!m_connection.isOpen() || window == m_followed)
        return;
    if (m_followed)
        XSelectInput(m_connection.display(), *m_followed, NoEventMask);
    m_followed = window;
    if (window)
        XSelectInput(m_connection.display(), *window, PropertyChangeMask);
    // Sent now, ahead of the reading of its properties that follows over another connection.
    XFlush(m_connection.display());
}

} // namespace platform
