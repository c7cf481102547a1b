#pragma once

#include <dbus/dbus.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tunewire {

struct MessageRelease {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageRelease>;

// A private connection to the session bus, used from one thread only (the event loop).
class BusConnection {
public:
    // Nothing when there is no session bus to connect to.
    static std::unique_ptr<BusConnection> connectSession();
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    static Message methodCall(const char* destination, const char* path, const char* interface, const char* method);

    // Sends the call and waits for its reply; nothing on an error reply or after the time-out,
    // so that one player that hangs can't stop the helper for long.
    Message call(const Message& request);
    // Sends every call at once and waits for the replies, one time-out in all, so that a player that
    // hangs delays the others no longer than itself. `answered` gets each reply as it arrives, with
    // its call's index; an error reply or none in time gives nothing. Signals that arrive meanwhile
    // wait for nextIncoming().
    void callAll(const std::vector<Message>& requests, const std::function<void(std::size_t, Message)>& answered);
    // Sends a command whose result the helper ignores.
    void send(const Message& request);
    void addMatch(const char* rule);

    // The socket to poll for incoming messages.
    int fd() const;
    // Reads what has arrived without blocking; false once the connection is lost.
    bool readAvailable();
    // The next incoming message (signals, in practice); null when none waits.
    Message nextIncoming();

private:
    explicit BusConnection(DBusConnection* connection);

    // Keeps the signals that waiting for replies dispatches.
    static DBusHandlerResult holdSignal(DBusConnection*, DBusMessage* message, void* self);

    DBusConnection* m_connection;
    std::deque<Message> m_held;
};

} // namespace tunewire
