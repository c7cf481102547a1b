#include "AccessibilityBus.h"

#include "Support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QUuid>

#include <stdexcept>

namespace testsupport {

AccessibilityBus::AccessibilityBus()
    : m_launcher(std::make_unique<ChildProcess>(
          std::vector<std::string>{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
          std::vector<std::string>{"GSETTINGS_BACKEND=memory"}))
{
    const QString name = QUuid::createUuid().toString();
    bool registered = false;
    {
        auto session = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"), name);
        registered = waitUntil([&] { return session.interface()->isServiceRegistered("org.a11y.Bus").value(); }, 10000);
    }
    QDBusConnection::disconnectFromBus(name);
    if (!registered)
        throw std::runtime_error("the accessibility bus launcher did not start");
}

} // namespace testsupport
