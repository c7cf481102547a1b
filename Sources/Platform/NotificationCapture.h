#pragma once

#include "Platform/RunningApplication.h"

#include <QObject>
#include <QString>

#include <optional>

namespace platform {

// A notification another application asked the desktop to show.
struct CapturedNotification {
    // Names it among the desktop's notifications; empty when nothing names it. A later one with the
    // same key that `replaces` takes its place.
    QString key;
    // The sender asked for it to take the place of the one it showed under the same key.
    bool replaces = false;
    QString appName; // the sender's own name or id for itself, as sent: outside text
    // The installed application that name, or the sender's own hint, selects; none when none does.
    std::optional<InstalledApplication> application;
    QString summary; // the notification's one-line summary (its title)
    QString body; // the body as plain text

    bool operator==(const CapturedNotification&) const = default;
};

// Captures the desktop's notifications as they are sent. Each one is reported once, on the main
// thread, once it reached the desktop's notification server; transient ones (a volume or
// brightness pop-up) are not reported.
class NotificationCapture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts capturing without waiting for the session bus: `runningChanged` tells the outcome.
    // Does nothing while running or while a start is under way.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;

signals:
    void captured(const platform::CapturedNotification& notification);
    // Capturing began (true), or a start failed or the capture ended (false): the bus refused,
    // the connection dropped, or stop() was called.
    void runningChanged(bool running);
};

} // namespace platform
