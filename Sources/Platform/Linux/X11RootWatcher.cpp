#include "Platform/Linux/X11RootWatcher.h"

#include <QSocketNotifier>

#include <X11/Xlib.h>

namespace platform {

X11RootWatcher::X11RootWatcher(const QByteArray& displayName, QObject* parent)
    : QObject(parent)
    , m_display(displayName)
{
    if (!m_display.isOpen())
        return;
    XSelectInput(m_display.get(), m_display.root(), PropertyChangeMask);
    XFlush(m_display.get());
    m_notifier = new QSocketNotifier(ConnectionNumber(m_display.get()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11RootWatcher::drain);
}

void X11RootWatcher::drain()
{
    Display* display = m_display.get();
    // Reading from the socket also moves queued events into Xlib's queue; XPending alone would
    // not, and a notifier that is not drained fires forever.
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == PropertyNotify && event.xproperty.window == m_display.root())
            emit propertyChanged(event.xproperty.atom);
    }
}

} // namespace platform
