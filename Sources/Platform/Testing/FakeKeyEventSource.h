#pragma once

#include "Platform/KeyEventSource.h"

namespace platform {

// Key events a test types by hand; delivered only while started.
class FakeKeyEventSource final : public KeyEventSource {
    Q_OBJECT
public:
    using KeyEventSource::KeyEventSource;

    bool isAvailable() const override { return available; }
    void start() override { listening = available; }
    void stop() override { listening = false; }

    void send(const KeyEvent& event)
    {
        if (listening)
            emit keyEvent(event);
    }

    bool available = true;
    bool listening = false;
};

} // namespace platform
