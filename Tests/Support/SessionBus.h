#pragma once

#include "Support/ChildProcess.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// A private D-Bus session bus for one test. While it lives, DBUS_SESSION_BUS_ADDRESS points
// at it, so nothing the test starts can reach the developer's own session.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();

    QString address() const { return m_address; }
    // The bus daemon's process, which a test may stop to make the whole bus hang.
    pid_t daemonPid() const { return m_daemon.pid(); }
    // Waits until a service owns `name` on this bus; false when none does in time.
    bool waitForName(const QString& name, int timeoutMs = 10000) const;

private:
    ChildProcess m_daemon;
    QString m_address;
    QByteArray m_previous;
    bool m_hadPrevious;
};

} // namespace testsupport
