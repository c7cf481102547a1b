#pragma once

#include "Platform/NotificationCapture.h"

#include <utility>

namespace platform {

// Notifications a test sends by hand; they arrive only while the capture runs. A start answers
// at once, or, while starts are held, when the test answers for the bus.
class FakeNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    using NotificationCapture::NotificationCapture;

    void start() override
    {
        if (m_running || m_starting)
            return;
        ++m_starts;
        m_starting = true;
        if (!m_holding)
            answer();
    }
    void stop() override
    {
        m_starting = false;
        if (!m_running)
            return;
        m_running = false;
        emit runningChanged(false);
    }
    bool isRunning() const override { return m_running; }

    // A bus that refuses monitors makes start() fail; stop() plays a connection that drops.
    void setAvailable(bool available) { m_available = available; }
    // A slow bus: starts wait for `answer()`.
    void holdStarts(bool hold) { m_holding = hold; }
    // The bus answers the start under way.
    void answer()
    {
        if (!std::exchange(m_starting, false))
            return;
        m_running = m_available;
        emit runningChanged(m_running);
    }
    int starts() const { return m_starts; }
    void send(const CapturedNotification& notification)
    {
        if (m_running)
            emit captured(notification);
    }

private:
    bool m_available = true;
    bool m_running = false;
    bool m_holding = false;
    bool m_starting = false;
    int m_starts = 0;
};

} // namespace platform
