#include "BusConnection.h"

#include <chrono>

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

BusConnection::BusConnection(DBusConnection* connection)
    : m_connection(connection)
{
    dbus_connection_add_filter(m_connection, &BusConnection::holdSignal, this, nullptr);
}

BusConnection::~BusConnection()
{
    dbus_connection_remove_filter(m_connection, &BusConnection::holdSignal, this);
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

DBusHandlerResult BusConnection::holdSignal(DBusConnection*, DBusMessage* message, void* self)
{
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL)
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    static_cast<BusConnection*>(self)->m_held.emplace_back(dbus_message_ref(message));
    return DBUS_HANDLER_RESULT_HANDLED;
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

void BusConnection::callAll(
    const std::vector<Message>& requests, const std::function<void(std::size_t, Message)>& answered)
{
    // The time-out is kept here: without a main loop libdbus would never fire its own.
    std::vector<DBusPendingCall*> pending(requests.size(), nullptr);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        if (requests[i])
            dbus_connection_send_with_reply(m_connection, requests[i].get(), &pending[i], DBUS_TIMEOUT_INFINITE);
    }
    dbus_connection_flush(m_connection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(callTimeoutMs);
    for (;;) {
        // Dispatching completes the calls whose replies were read; signals go to holdSignal.
        while (dbus_connection_dispatch(m_connection) == DBUS_DISPATCH_DATA_REMAINS) { }
        bool waiting = false;
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (!pending[i])
                continue;
            if (!dbus_pending_call_get_completed(pending[i])) {
                waiting = true;
                continue;
            }
            Message reply(dbus_pending_call_steal_reply(pending[i]));
            dbus_pending_call_unref(pending[i]);
            pending[i] = nullptr;
            if (reply && dbus_message_get_type(reply.get()) == DBUS_MESSAGE_TYPE_METHOD_RETURN)
                answered(i, std::move(reply));
        }
        const auto left
            = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (!waiting || left <= 0 || !dbus_connection_read_write(m_connection, static_cast<int>(left)))
            break;
    }
    for (DBusPendingCall* call : pending) {
        if (call) {
            dbus_pending_call_cancel(call);
            dbus_pending_call_unref(call);
        }
    }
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
    if (!m_held.empty()) {
        Message held = std::move(m_held.front());
        m_held.pop_front();
        return held;
    }
    return Message(dbus_connection_pop_message(m_connection));
}

} // namespace tunewire
