#include "Support/SessionBus.h"

#include "Support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QUuid>

namespace testsupport {

SessionBus::SessionBus()
    : m_daemon({"dbus-daemon", "--session", "--nofork", "--print-address"})
    , m_address(QString::fromStdString(m_daemon.readLine()))
    , m_previous(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    , m_hadPrevious(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

SessionBus::~SessionBus()
{
    if (m_hadPrevious)
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previous);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

bool SessionBus::waitForName(const QString& name, int timeoutMs) const
{
    // A connection of its own, closed again, so the test's connections see no extra traffic.
    const QString connectionName = QUuid::createUuid().toString();
    bool owned = false;
    {
        const QDBusConnection connection = QDBusConnection::connectToBus(m_address, connectionName);
        owned = waitUntil([&] { return connection.interface()->isServiceRegistered(name).value(); }, timeoutMs);
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return owned;
}

} // namespace testsupport
