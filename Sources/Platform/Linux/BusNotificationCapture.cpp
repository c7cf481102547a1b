#include "Platform/Linux/BusNotificationCapture.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <dbus/dbus.h>

#include <mutex>
#include <thread>

namespace platform {

namespace {

constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr qint64 kReplyWaitMs = 30000;

// The session bus named by the environment now (libdbus would keep the first address it saw).
DBusConnection* openSessionBus(DBusError* error)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return dbus_bus_get_private(DBUS_BUS_SESSION, error);
    DBusConnection* connection = dbus_connection_open_private(address.constData(), error);
    if (connection && !dbus_bus_register(connection, error)) {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
        return nullptr;
    }
    return connection;
}

void closeConnection(DBusConnection* connection)
{
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

// A connection on its way from the thread that made it to the capture.
struct Handed {
    explicit Handed(DBusConnection* made)
        : connection(made)
    {
    }
    ~Handed()
    {
        if (connection)
            closeConnection(connection);
    }
    Handed(const Handed&) = delete;
    Handed& operator=(const Handed&) = delete;
    DBusConnection* connection;
};

// A connection of its own to the session bus, made a monitor of calls to the notification server
// and its answers; none when the bus refuses. Waits for the bus: never on the main thread.
DBusConnection* joinAsMonitor()
{
    DBusError error;
    dbus_error_init(&error);
    DBusConnection* connection = openSessionBus(&error);
    if (!connection) {
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(connection, FALSE);

    // Calls to the server, and the server's answers to them (the bus matches a well-known sender
    // name against its current owner, so a restarted or activated server is still heard).
    const char* rules[] = {
        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'",
        "type='method_return',sender='org.freedesktop.Notifications'",
        "type='error',sender='org.freedesktop.Notifications'",
    };
    const char** rulesPointer = rules;
    const dbus_uint32_t flags = 0;
    DBusMessage* become = dbus_message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring", "BecomeMonitor");
    dbus_message_append_args(become, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &rulesPointer,
        static_cast<int>(std::size(rules)), DBUS_TYPE_UINT32, &flags, DBUS_TYPE_INVALID);
    DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, become, 5000, &error);
    dbus_message_unref(become);
    dbus_error_free(&error);
    if (!reply) {
        closeConnection(connection);
        return nullptr;
    }
    dbus_message_unref(reply);
    return connection;
}

qint64 monotonicMs()
{
    return QDeadlineTimer::current().deadline();
}

QString nextString(DBusMessageIter& iter)
{
    const char* value = nullptr;
    dbus_message_iter_get_basic(&iter, &value);
    dbus_message_iter_next(&iter);
    return QString::fromUtf8(value);
}

// The "desktop-entry" hint of a Notify call's hints dictionary, if the sender gave one.
QString desktopEntryHint(DBusMessageIter& hints)
{
    DBusMessageIter entry;
    dbus_message_iter_recurse(&hints, &entry);
    for (; dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entry)) {
        DBusMessageIter pair;
        dbus_message_iter_recurse(&entry, &pair);
        if (nextString(pair) != QLatin1String("desktop-entry"))
            continue;
        DBusMessageIter variant;
        dbus_message_iter_recurse(&pair, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_STRING)
            return nextString(variant);
    }
    return {};
}

} // namespace

// A start under way, shared with the thread that joins the bus: the capture it hands the
// connection to, none once the capture stopped or went.
struct BusNotificationCapture::Joining {
    std::mutex lock;
    BusNotificationCapture* capture = nullptr;
};

BusNotificationCapture::BusNotificationCapture(DesktopEntryLookup lookup, QObject* parent)
    : NotificationCapture(parent)
    , m_lookup(std::move(lookup))
{
}

BusNotificationCapture::~BusNotificationCapture()
{
    stop();
}

void BusNotificationCapture::start(std::function<void(bool)> done)
{
    if (m_connection) {
        if (done)
            QTimer::singleShot(0, this, [done = std::move(done)] { done(true); });
        return;
    }
    if (done)
        m_starting.push_back(std::move(done));
    if (m_joining)
        return;
    m_joining = std::make_shared<Joining>();
    m_joining->capture = this;
    // Joining waits on the bus for as long as it takes to answer, which no quit waits for: the
    // thread goes its own way, and closes a connection nobody takes any more.
    std::thread([joining = m_joining] {
        DBusConnection* connection = joinAsMonitor();
        const std::lock_guard lock(joining->lock);
        if (!joining->capture) {
            if (connection)
                closeConnection(connection);
            return;
        }
        // A connection the capture never takes, as it goes first, closes with the call that carried it.
        auto handed = std::make_shared<Handed>(connection);
        QMetaObject::invokeMethod(
            joining->capture,
            [capture = joining->capture, joining, handed] {
                // A start that a stop ended meanwhile hands its connection to nobody.
                if (capture->m_joining == joining)
                    capture->joined(std::exchange(handed->connection, nullptr));
            },
            Qt::QueuedConnection);
    }).detach();
}

void BusNotificationCapture::joined(DBusConnection* connection)
{
    m_joining.reset();
    int fd = -1;
    if (connection && dbus_connection_get_unix_fd(connection, &fd)) {
        m_connection = connection;
        m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &BusNotificationCapture::readMessages);
        // Messages that arrived with the reply are already buffered.
        readMessages();
    } else if (connection) {
        closeConnection(connection);
    }
    for (const std::function<void(bool)>& done : std::exchange(m_starting, {}))
        done(isRunning());
}

void BusNotificationCapture::stop()
{
    if (m_joining) {
        const std::lock_guard lock(m_joining->lock);
        m_joining->capture = nullptr;
    }
    m_joining.reset();
    for (const std::function<void(bool)>& done : std::exchange(m_starting, {}))
        done(false);
    if (!m_connection)
        return;
    m_notifier.reset();
    closeConnection(m_connection);
    m_connection = nullptr;
    m_pending.clear();
}

void BusNotificationCapture::readMessages()
{
    const bool connected = dbus_connection_read_write(m_connection, 0);
    while (DBusMessage* message = dbus_connection_pop_message(m_connection)) {
        handle(message);
        dbus_message_unref(message);
    }
    if (!connected || !dbus_connection_get_is_connected(m_connection))
        stop();
}

void BusNotificationCapture::handle(DBusMessage* message)
{
    expireStalePending();
    const int type = dbus_message_get_type(message);
    const QString sender = QString::fromUtf8(dbus_message_get_sender(message));

    if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        if (!dbus_message_is_method_call(message, kInterface, "Notify")
            || !dbus_message_has_signature(message, "susssasa{sv}i"))
            return;
        DBusMessageIter args;
        dbus_message_iter_init(message, &args);
        CapturedNotification notification;
        notification.appName = nextString(args);
        dbus_message_iter_get_basic(&args, &notification.id); // replaces_id; the reply gives the real one
        dbus_message_iter_next(&args);
        dbus_message_iter_next(&args); // app_icon
        notification.summary = nextString(args);
        notification.body = plainText(nextString(args));
        dbus_message_iter_next(&args); // actions
        const QString entryHint = desktopEntryHint(args);

        // Both names are the sender's claim; they only ever select among installed entries.
        if (!entryHint.isEmpty())
            notification.desktopEntryId = m_lookup(entryHint);
        if (notification.desktopEntryId.isEmpty() && !notification.appName.isEmpty())
            notification.desktopEntryId = m_lookup(notification.appName);

        // Without a reply nothing says who took the call: only one addressed to the server's
        // name, which the bus hands to its owner, counts.
        if (dbus_message_get_no_reply(message)) {
            if (qstrcmp(dbus_message_get_destination(message), kInterface) == 0)
                emit captured(notification);
        } else
            m_pending.insert({sender, dbus_message_get_serial(message)}, {notification, monotonicMs()});
        return;
    }

    const QPair<QString, quint32> key {
        QString::fromUtf8(dbus_message_get_destination(message)), dbus_message_get_reply_serial(message)};
    const auto pending = m_pending.find(key);
    if (pending == m_pending.end())
        return;
    CapturedNotification notification = pending->notification;
    m_pending.erase(pending);
    // An error means the server refused it: nothing was shown.
    if (type != DBUS_MESSAGE_TYPE_METHOD_RETURN || !dbus_message_has_signature(message, "u"))
        return;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    dbus_message_iter_get_basic(&args, &notification.id);
    emit captured(notification);
}

void BusNotificationCapture::expireStalePending()
{
    const qint64 now = monotonicMs();
    m_pending.removeIf([now](const auto& entry) { return now - entry.value().sentAt > kReplyWaitMs; });
}

QString BusNotificationCapture::plainText(const QString& body)
{
    static const QRegularExpression tags(
        QStringLiteral(R"(</?(?:b|i|u|a|img)(?:\s[^>]*)?/?>)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression entities(QStringLiteral("&(amp|lt|gt|quot|apos|#[0-9]{1,7}|#x[0-9a-fA-F]{1,6});"));
    QString text = body;
    text.remove(tags);
    QString result;
    qsizetype last = 0;
    for (auto it = entities.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        result += QStringView(text).mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        if (name == QLatin1String("amp"))
            result += u'&';
        else if (name == QLatin1String("lt"))
            result += u'<';
        else if (name == QLatin1String("gt"))
            result += u'>';
        else if (name == QLatin1String("quot"))
            result += u'"';
        else if (name == QLatin1String("apos"))
            result += u'\'';
        else {
            const bool hex = name.startsWith(QLatin1String("#x"));
            const char32_t character = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
            if (character > 0 && character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF))
                result += QString::fromUcs4(&character, 1);
            else
                result += match.captured(0);
        }
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

} // namespace platform
