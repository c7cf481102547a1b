#include "Platform/Linux/LinuxPermissionProbe.h"

#include "Platform/Linux/CurrentSessionBus.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/Linux/X11Display.h"
#include "Platform/Microphone.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QStringList>

#include <X11/Xlib.h>

namespace platform {

namespace {

constexpr int kCallTimeoutMs = 2000;

bool hasExtension(Display* display, const char* name)
{
    int opcode = 0;
    int event = 0;
    int error = 0;
    return XQueryExtension(display, name, &opcode, &event, &error) != 0;
}

// A Properties call (`method` "Get" or "Set") on the launcher's org.a11y.Status interface, for
// the property `name`; `value` follows for a Set.
QDBusMessage statusCall(const QString& method, const QString& name, const QVariantList& value = {})
{
    QDBusMessage request = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
        QStringLiteral("/org/a11y/bus"), QStringLiteral("org.freedesktop.DBus.Properties"), method);
    request.setArguments(QVariantList {QStringLiteral("org.a11y.Status"), name} + value);
    // Ask a running launcher only: starting one is the desktop session's decision.
    request.setAutoStartService(false);
    return currentSessionBus().call(request, QDBus::Block, kCallTimeoutMs);
}

// The launcher's org.a11y.Status property; none when no launcher answers.
std::optional<bool> statusProperty(const QString& name)
{
    const QDBusReply<QDBusVariant> reply = statusCall(QStringLiteral("Get"), name);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value().variant().toBool();
}

} // namespace

LinuxPermissionProbe::LinuxPermissionProbe(std::shared_ptr<PulseConnection> sound)
    : m_sound(std::move(sound))
{
}

std::optional<QString> LinuxPermissionProbe::inputControl()
{
    const X11Display display;
    if (!display.isOpen())
        return QStringLiteral("No X server answers: Tavrin needs an X11 session for typing and key hooks.");
    QStringList missing;
    if (!hasExtension(display.get(), "XTEST"))
        missing << QStringLiteral("XTest");
    if (!hasExtension(display.get(), "XInputExtension"))
        missing << QStringLiteral("XInput2");
    // The idle time comes from it: without it the user would never count as away.
    if (!hasExtension(display.get(), "MIT-SCREEN-SAVER"))
        missing << QStringLiteral("MIT-SCREEN-SAVER, which tells when you are away");
    if (missing.isEmpty())
        return std::nullopt;
    return QStringLiteral("The X server lacks %1: switch the extension on in the X server's configuration.")
        .arg(missing.join(QStringLiteral(" and ")));
}

PermissionProbe::Accessibility LinuxPermissionProbe::accessibility()
{
    const std::optional<bool> enabled = statusProperty(QStringLiteral("IsEnabled"));
    if (!enabled)
        return Accessibility::missing;
    return *enabled ? Accessibility::on : Accessibility::off;
}

bool LinuxPermissionProbe::enableAccessibility()
{
    const QDBusMessage reply
        = statusCall(QStringLiteral("Set"), QStringLiteral("IsEnabled"), {QVariant::fromValue(QDBusVariant(true))});
    return reply.type() == QDBusMessage::ReplyMessage;
}

std::optional<QString> LinuxPermissionProbe::microphone()
{
    const PulseConnection::State sound = m_sound->state();
    if (sound.server == PulseConnection::Server::connecting || sound.microphone)
        return std::nullopt;
    return QString::fromUtf8(Microphone::missing);
}

} // namespace platform
