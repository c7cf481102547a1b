#pragma once

#include "Platform/NotificationCapture.h"

namespace platform {

// Notifications a test sends by hand; they arrive only while the capture runs. A start answers
// at once.
class FakeNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    using NotificationCapture::NotificationCapture;

    void start() override
    {
        if (m_running)
            return;
        m_running = m_available;
        ++m_starts;
        emit runningChanged(m_running);
    }
    void stop() override
    {
        if (!m_running)
            return;
        m_running = false;
        emit runningChanged(false);
    }
    bool isRunning() const override { return m_running; }

    // A bus that refuses monitors makes start() fail; stop() plays a connection that drops.
    void setAvailable(bool available) { m_available = available; }
    int starts() const { return m_starts; }
    void send(const CapturedNotification& notification)
    {
        if (m_running)
            emit captured(notification);
    }

private:
    bool m_available = true;
    bool m_running = false;
    int m_starts = 0;
};

} // namespace platform
