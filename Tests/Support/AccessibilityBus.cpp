#include "Support/AccessibilityBus.h"

#include "Support/SessionBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QUuid>

#include <functional>
#include <stdexcept>

namespace testsupport {

AccessibilityBus::AccessibilityBus(const SessionBus& session)
    : m_sessionAddress(session.address())
    , m_launcher(std::make_unique<ChildProcess>(
          std::vector<std::string> {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"},
          std::vector<std::string> {"GSETTINGS_BACKEND=memory"}))
{
    if (!session.waitForName(QStringLiteral("org.a11y.Bus")))
        throw std::runtime_error("the accessibility bus launcher did not start");
}

namespace {

// The answer of a call made on a connection of its own to the bus at `address`, closed again.
template <typename Reply>
Reply askOnce(const QString& address, const std::function<Reply(const QDBusConnection&)>& call)
{
    const QString name = QUuid::createUuid().toString();
    const Reply answer = call(QDBusConnection::connectToBus(address, name));
    QDBusConnection::disconnectFromBus(name);
    return answer;
}

} // namespace

pid_t AccessibilityBus::registryPid() const
{
    const QString address = askOnce<QString>(m_sessionAddress, [](const QDBusConnection& session) {
        const QDBusReply<QString> reply = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
        return reply.isValid() ? reply.value() : QString();
    });
    const pid_t pid = askOnce<pid_t>(address, [](const QDBusConnection& bus) {
        const QString registry = QStringLiteral("org.a11y.atspi.Registry");
        (void)bus.interface()->startService(registry);
        const QDBusReply<uint> owner = bus.interface()->servicePid(registry);
        return owner.isValid() ? pid_t(owner.value()) : pid_t(0);
    });
    if (pid <= 0)
        throw std::runtime_error("the accessibility registry did not start");
    return pid;
}

} // namespace testsupport
