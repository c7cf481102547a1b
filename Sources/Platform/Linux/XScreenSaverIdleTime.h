#pragma once

#include "Platform/IdleTime.h"
#include "Platform/Linux/X11Connection.h"
#include "Platform/Linux/XInputRawEvents.h"

#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <optional>

namespace platform {

// The X server's own count of time since the last keyboard or pointer event. While no input
// arrives the last answer is counted on here: the first raw input event after a question makes it
// out of date (input is selected before each question and dropped at the first event, so a user
// at work sends one event per question). Reads while the user is away cost the server nothing.
// The connection is opened, and the first question asked, on a worker: until that answer is in,
// no input has been seen, and the reading is 0.
class XScreenSaverIdleTime final : public IdleTime {
public:
    explicit XScreenSaverIdleTime(const QByteArray& displayName = {});

    double secondsSinceLastInput() const override;

private:
    // The server's last answer and the time since it, while no input has come since.
    struct Reading {
        double seconds = 0;
        QElapsedTimer since;
    };
    struct Opening;

    // Asks the server, and keeps the answer in `kept` while input can be watched.
    static double ask(Display* display, const XInputRawEvents& input, std::optional<Reading>& kept);
    void opened(const Opening& opening);

    // The opening's answer is taken in only while this lives.
    QObject m_lifetime;
    // Its queued input is handled as soon as a read finds it.
    std::unique_ptr<X11Connection> m_connection;
    std::optional<XInputRawEvents> m_input;
    mutable std::optional<Reading> m_reading;
};

} // namespace platform
