#include "Support/SessionBus.h"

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

} // namespace testsupport
