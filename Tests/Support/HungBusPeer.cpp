// A desktop service that hangs: it owns every name given on its command line on the session bus and
// takes each method call addressed to it without ever answering, so a caller waits for its own time
// limit. It prints "ready" once it owns them all and runs until it is ended.
#include <dbus/dbus.h>

#include <cstdio>

namespace {

DBusHandlerResult swallow(DBusConnection*, DBusMessage* message, void*)
{
    // Handled, so libdbus sends no "unknown method" error in our place; no reply ever follows.
    return dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_METHOD_CALL ? DBUS_HANDLER_RESULT_HANDLED
                                                                           : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

} // namespace

int main(int argc, char** argv)
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* bus = dbus_bus_get(DBUS_BUS_SESSION, &error);
    if (!bus) {
        std::fprintf(stderr, "no session bus: %s\n", error.message);
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        if (dbus_bus_request_name(bus, argv[i], DBUS_NAME_FLAG_DO_NOT_QUEUE, &error)
            != DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            std::fprintf(stderr, "could not own %s\n", argv[i]);
            return 1;
        }
    }
    dbus_connection_add_filter(bus, &swallow, nullptr, nullptr);
    std::puts("ready");
    std::fflush(stdout);
    while (dbus_connection_read_write_dispatch(bus, -1)) { }
    return 0;
}
