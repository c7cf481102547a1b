#pragma once

#include "Platform/KeyEvent.h"

#include <QObject>

namespace platform {

// Global key presses and releases, whichever window has the focus. It only listens: events
// reach their applications unchanged and are never delayed. Delivered on the main thread.
class KeyEventSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the desktop offers no way to listen (no X server or no input extension).
    virtual bool isAvailable() const = 0;
    // Listening runs from start() until stop(); both may be called repeatedly.
    virtual void start() = 0;
    virtual void stop() = 0;
    // Whether a key with this unshifted symbol is down on the keyboard right now, asked of the
    // keyboard itself rather than worked out from the events seen (which miss what happened
    // while not listening).
    virtual bool isHeld(quint32 keysym) const = 0;

signals:
    void keyEvent(const platform::KeyEvent& event);
};

} // namespace platform
