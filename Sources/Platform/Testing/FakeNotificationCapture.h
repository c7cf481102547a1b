#pragma once

#include "Platform/NotificationCapture.h"

namespace platform {

// Notifications a test sends by hand; they arrive only while the capture runs.
class FakeNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    using NotificationCapture::NotificationCapture;

    bool start() override
    {
        m_running = m_available;
        return m_running;
    }
    void stop() override { m_running = false; }
    bool isRunning() const override { return m_running; }

    // A bus that refuses monitors makes start() fail.
    void setAvailable(bool available) { m_available = available; }
    void send(const CapturedNotification& notification)
    {
        if (m_running)
            emit captured(notification);
    }

private:
    bool m_available = true;
    bool m_running = false;
};

} // namespace platform
