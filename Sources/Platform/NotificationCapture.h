#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// A notification another application asked the desktop to show.
struct CapturedNotification {
    quint32 id = 0; // the notification server's id for it (a replaced notification keeps its id)
    QString appName; // the sender's own name for itself, as sent: outside text
    QString desktopEntryId; // the installed desktop entry that name matches; empty when none does
    QString summary; // the notification's one-line summary (its title)
    QString body; // the body as plain text

    bool operator==(const CapturedNotification&) const = default;
};

// Captures the desktop's notifications as they are sent. Each one is reported once, on the main
// thread, after the notification server accepted it.
class NotificationCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts capturing beside the event loop, as joining the bus may wait on it; `done` runs once,
    // later, on this thread, with whether capture runs (false when the session bus does not allow
    // it). A start asked while one is under way ends with it.
    virtual void start(std::function<void(bool)> done = {}) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

signals:
    void captured(const platform::CapturedNotification& notification);
};

} // namespace platform
