#include "Platform/Linux/CurrentSessionBus.h"

namespace platform {

QDBusConnection currentSessionBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("tavrin-session ") + address);
}

} // namespace platform
