#pragma once

#include "Platform/NotificationCapture.h"

#include <QTimer>

namespace platform {

// Notifications a test sends by hand; they arrive only while the capture runs.
class FakeNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    using NotificationCapture::NotificationCapture;

    // Answers later, as the bus does.
    void start(std::function<void(bool)> done = {}) override
    {
        m_running = m_available;
        if (done)
            QTimer::singleShot(0, this, [done = std::move(done), running = m_running] { done(running); });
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
