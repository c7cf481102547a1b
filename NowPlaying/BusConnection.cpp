#include "BusConnection.h"

namespace tunewire {

namespace {
constexpr int callTimeoutMs = 2000;
}

std::unique_ptr<BusConnection> BusConnection::connectSession()
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    dbus_error_free(&error);
    if (!connection)
        return nullptr;
    // A lost bus is reported on standard output, not by libdbus ending the process silently.
    dbus_connection_set_exit_on_disconnect(connection, FALSE);
    return std::unique_ptr<BusConnection>(new BusConnection(connection));
}

BusConnection::~BusConnection()
{
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

Message BusConnection::methodCall(const char* destination, const char* path, const char* interface, const char* method)
{
    return Message(dbus_message_new_method_call(destination, path, interface, method));
}

Message BusConnection::call(const Message& request)
{
    if (!request)
        return nullptr;
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(m_connection, request.get(), callTimeoutMs, &error));
    dbus_error_free(&error);
    return reply;
}

void BusConnection::send(const Message& request)
{
    if (!request)
        return;
    dbus_message_set_no_reply(request.get(), TRUE);
    dbus_connection_send(m_connection, request.get(), nullptr);
    dbus_connection_flush(m_connection);
}

void BusConnection::addMatch(const char* rule)
{
    // Without the error argument the rule is sent without waiting for the bus to answer.
    dbus_bus_add_match(m_connection, rule, nullptr);
    dbus_connection_flush(m_connection);
}

int BusConnection::fd() const
{
    int fd = -1;
    dbus_connection_get_unix_fd(m_connection, &fd);
    return fd;
}

bool BusConnection::readAvailable()
{
    return dbus_connection_read_write(m_connection, 0) && dbus_connection_get_is_connected(m_connection);
}

Message BusConnection::nextIncoming()
{
    return Message(dbus_connection_pop_message(m_connection));
}

} // namespace tunewire
