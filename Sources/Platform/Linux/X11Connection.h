#pragma once

#include "Platform/Linux/X11Display.h"

#include <QObject>

#include <functional>
#include <memory>

using Display = struct _XDisplay;
union _XEvent;

class QSocketNotifier;

namespace platform {

// A private connection to the X server whose events are handled on the main thread as they
// arrive. Each X-based service owns one, so grabs and event selections never interfere.
class X11Connection : public QObject {
    Q_OBJECT
public:
    // Opens `name` ($DISPLAY when empty); `isOpen()` is false when there is no X server to talk to.
    explicit X11Connection(const QByteArray& name = {}, QObject* parent = nullptr);
    // Takes over a connection a worker opened, so that the main thread never waits for the server
    // to accept it.
    explicit X11Connection(std::shared_ptr<X11Display> opened, QObject* parent = nullptr);
    ~X11Connection() override;
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    bool isOpen() const { return m_x->isOpen(); }
    Display* display() const { return m_x->get(); }
    const X11Display& x() const { return *m_x; }

    // Called for every event on this connection, on the main thread.
    void setEventHandler(std::function<void(_XEvent&)> handler) { m_handler = std::move(handler); }

    // Handles events that an earlier round trip left in the queue.
    void dispatchPending();

private:
    std::shared_ptr<X11Display> m_x;
    QSocketNotifier* m_notifier = nullptr;
    std::function<void(_XEvent&)> m_handler;
};

// While it lives, X errors on `display` are recorded instead of ending the process. `sync()`
// waits for the server to answer everything sent so far and reports the first error code (0: none).
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    int sync();

private:
    void record(int code);

    Display* m_display;
    int m_error = 0;
    X11ErrorTrap* m_outer;

    friend struct X11ErrorTraps;
};

} // namespace platform
