#include "Support/SilentService.h"

#include <dbus/dbus.h>

#include <stdexcept>
#include <string>

namespace testsupport {

SilentService::SilentService(const QStringList& names)
{
    DBusError error;
    dbus_error_init(&error);
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    m_connection = dbus_connection_open_private(address.constData(), &error);
    if (!m_connection || !dbus_bus_register(m_connection, &error)) {
        const std::string message = error.message ? error.message : "no session bus";
        dbus_error_free(&error);
        throw std::runtime_error("the silent service could not join the bus: " + message);
    }
    dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
    for (const QString& name : names) {
        const QByteArray wanted = name.toUtf8();
        if (dbus_bus_request_name(m_connection, wanted.constData(), DBUS_NAME_FLAG_DO_NOT_QUEUE, &error)
            != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&error);
            throw std::runtime_error("the silent service could not own " + wanted.toStdString());
        }
    }
    // From here on nothing reads the connection: calls pile up unanswered.
}

SilentService::~SilentService()
{
    if (!m_connection)
        return;
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

} // namespace testsupport
