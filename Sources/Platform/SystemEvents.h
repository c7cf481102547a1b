#pragma once

#include <QObject>

namespace platform {

// Changes of the machine and the session the application follows. Delivered on the main thread.
class SystemEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void willSleep();
    void didWake();
    void sessionLocked();
    void sessionUnlocked();
    void activeDesktopChanged();
    void screensChanged();
    void timeZoneChanged();
};

} // namespace platform
