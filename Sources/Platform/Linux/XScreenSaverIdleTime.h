#pragma once

#include "Platform/IdleTime.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/XInputRawEvents.h"

#include <QElapsedTimer>

#include <optional>

namespace platform {

// The X server's own count of time since the last keyboard or pointer event. While no input
// arrives the last answer is counted on here: the first raw input event after a question makes it
// out of date (input is selected before each question and dropped at the first event, so a user
// at work sends one event per question). Reads while the user is away cost the server nothing.
class XScreenSaverIdleTime final : public IdleTime {
public:
    explicit XScreenSaverIdleTime(const QByteArray& displayName = {});

    double secondsSinceLastInput() const override;

private:
    // Its queued input is handled as soon as a read finds it.
    mutable X11Connection m_connection;
    XInputRawEvents m_input;
    bool m_available = false;
    // The server's last answer and the time since it, while no input has come since.
    struct Reading {
        double seconds = 0;
        QElapsedTimer since;
    };
    mutable std::optional<Reading> m_reading;
};

} // namespace platform
