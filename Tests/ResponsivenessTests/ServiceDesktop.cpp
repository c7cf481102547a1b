#include "ResponsivenessTests/ServiceDesktop.h"

#include "Platform/Linux/X11Display.h"
#include "Support/EventLoop.h"
#include "Support/HungPeer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <X11/Xlib.h>

#include <stdexcept>

ServiceDesktop::ServiceDesktop(Services services)
    : m_services(services)
    , m_bus(services == Services::answering ? PrivateKeyring::Daemon::running : PrivateKeyring::Daemon::none)
    , m_windowManager({"openbox", "--sm-disable"})
    , m_accessibility({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, {"GSETTINGS_BACKEND=memory"})
{
    // The desktop's settings stay in memory: never the user's own, and no connection of GSettings
    // to the bus, which ends the process when the bus goes away.
    qputenv("GSETTINGS_BACKEND", "memory");
    const platform::X11Display display;
    const Atom manager = XInternAtom(display.get(), "WM_S0", False);
    if (!waitUntil([&] { return XGetSelectionOwner(display.get(), manager) != None; }, 20000))
        throw std::runtime_error("openbox did not start");
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!waitUntil([&] { return bus->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value(); }, 20000))
        throw std::runtime_error("the accessibility bus launcher did not start");
    if (services == Services::answering)
        return;
    m_hungServices = testsupport::startHungPeer({"org.freedesktop.secrets", "org.gnome.evolution.dataserver.Sources5",
        "org.gnome.evolution.dataserver.AddressBook10", "org.freedesktop.Notifications", "org.gtk.Notifications",
        "org.mpris.MediaPlayer2.hung"});
    const QDBusMessage address
        = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
            QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty())
        throw std::runtime_error("the accessibility bus has no address");
    m_hungRegistry
        = testsupport::startHungPeer({"org.a11y.atspi.Registry"}, address.arguments().constFirst().toString());
}

void ServiceDesktop::hangTheSoundServer()
{
    if (m_services == Services::hung)
        m_sound.suspend();
}

ServiceDesktop::~ServiceDesktop()
{
    m_sound.resume();
}
