#include "Platform/Linux/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <X11/Xlib.h>

namespace platform {

X11Connection::X11Connection(const QByteArray& name, QObject* parent)
    : X11Connection(std::make_shared<X11Display>(name), parent)
{
}

X11Connection::X11Connection(std::shared_ptr<X11Display> opened, QObject* parent)
    : QObject(parent)
    , m_x(std::move(opened))
{
    if (!m_x->isOpen())
        return;
    m_notifier = new QSocketNotifier(ConnectionNumber(display()), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &X11Connection::dispatchPending);
    // A round trip (a reply, a sync) may read events into Xlib's queue without the socket
    // becoming readable again; look at the queue before the event loop sleeps. The connection is
    // used on this thread alone, so the queue's length is read without taking the display's lock,
    // as every connection does at every turn of the loop.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (QLength(display()) > 0)
                dispatchPending();
        });
}

// The notifier goes before the display closes its socket.
X11Connection::~X11Connection()
{
    delete m_notifier;
}

void X11Connection::dispatchPending()
{
    while (XPending(display()) > 0) {
        XEvent event;
        XNextEvent(display(), &event);
        if (m_handler)
            m_handler(event);
    }
}

// Xlib has one error handler per process; traps stack, and errors on other connections go to
// whichever handler was installed before the outermost trap.
struct X11ErrorTraps {
    static inline X11ErrorTrap* innermost = nullptr;
    static inline XErrorHandler previous = nullptr;

    static int handle(Display* display, XErrorEvent* error)
    {
        for (auto* trap = innermost; trap; trap = trap->m_outer) {
            if (trap->m_display == display) {
                trap->record(error->error_code);
                return 0;
            }
        }
        return previous ? previous(display, error) : 0;
    }
};

X11ErrorTrap::X11ErrorTrap(Display* display)
    : m_display(display)
    , m_outer(X11ErrorTraps::innermost)
{
    if (!m_outer)
        X11ErrorTraps::previous = XSetErrorHandler(&X11ErrorTraps::handle);
    X11ErrorTraps::innermost = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    X11ErrorTraps::innermost = m_outer;
    if (!m_outer)
        XSetErrorHandler(X11ErrorTraps::previous);
}

int X11ErrorTrap::sync()
{
    XSync(m_display, False);
    return m_error;
}

void X11ErrorTrap::record(int code)
{
    if (m_error == 0)
        m_error = code;
}

} // namespace platform
