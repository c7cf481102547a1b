#include "Support/GtkNotifications.h"

#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QUuid>

namespace testsupport {

namespace {

// GLib's own notification call, from Python's bindings of it.
constexpr const char* senderScript = R"(
import sys
from gi.repository import Gio
app = Gio.Application.new(sys.argv[1], Gio.ApplicationFlags.NON_UNIQUE)
app.register(None)
for i in range(2, len(sys.argv), 3):
    notification = Gio.Notification.new(sys.argv[i + 1])
    notification.set_body(sys.argv[i + 2])
    app.send_notification(sys.argv[i], notification)
app.get_dbus_connection().flush_sync(None)
)";

} // namespace

GtkNotificationServer::GtkNotificationServer(const QString& address)
    : m_connectionName(QUuid::createUuid().toString())
{
    QDBusConnection connection = QDBusConnection::connectToBus(address, m_connectionName);
    m_owned = connection.isConnected()
        && connection.registerVirtualObject(QStringLiteral("/org/gtk/Notifications"), this)
        && connection.registerService(QStringLiteral("org.gtk.Notifications"));
}

GtkNotificationServer::~GtkNotificationServer()
{
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool GtkNotificationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.interface() != QLatin1String("org.gtk.Notifications")
        || message.member() != QLatin1String("AddNotification") || message.arguments().size() != 3)
        return false;
    QVariantMap fields;
    message.arguments().at(2).value<QDBusArgument>() >> fields;
    m_received.append({message.arguments().at(0).toString(), message.arguments().at(1).toString(), fields});
    if (!message.isReplyRequired())
        return true;
    connection.send(message.createReply());
    return true;
}

bool sendAsGLibApplication(const QString& appId, const QList<GLibNotification>& notifications)
{
    QStringList arguments {QStringLiteral("-c"), QString::fromLatin1(senderScript), appId};
    for (const GLibNotification& notification : notifications)
        arguments << notification.id << notification.title << notification.body;
    QProcessEnvironment environment = desktopProgramEnvironment();
    environment.insert(QStringLiteral("GNOTIFICATION_BACKEND"), QStringLiteral("gtk"));
    QProcess sender;
    sender.setProcessEnvironment(environment);
    // Debian's interpreter, which has GLib's bindings.
    sender.start(QStringLiteral("/usr/bin/python3"), arguments);
    // The server may answer from this thread.
    return waitUntil([&] { return sender.state() == QProcess::NotRunning; }, 30000)
        && sender.exitStatus() == QProcess::NormalExit && sender.exitCode() == 0;
}

} // namespace testsupport
