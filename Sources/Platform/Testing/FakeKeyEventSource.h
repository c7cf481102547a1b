#pragma once

#include "Platform/KeyEventSource.h"

#include <QSet>

namespace platform {

// Key events a test types by hand; delivered only while started.
class FakeKeyEventSource final : public KeyEventSource {
    Q_OBJECT
public:
    using KeyEventSource::KeyEventSource;

    bool isAvailable() const override { return available; }
    void start() override { listening = available; }
    void stop() override { listening = false; }
    bool isHeld(quint32 keysym) const override { return held.contains(keysym); }

    void send(const KeyEvent& event)
    {
        if (listening)
            emit keyEvent(event);
    }

    bool available = true;
    bool listening = false;
    QSet<quint32> held;
};

} // namespace platform
