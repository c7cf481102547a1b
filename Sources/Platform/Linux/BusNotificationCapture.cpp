#include "Platform/Linux/BusNotificationCapture.h"

#include "Platform/BackgroundPool.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThreadPool>
#include <QSocketNotifier>

#include <algorithm>
#include <mutex>

#include <dbus/dbus.h>

namespace platform {

namespace {

constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kGtkInterface = "org.gtk.Notifications";
constexpr qint64 kReplyWaitMs = 30000;
// A peer's texts have no size limit on the bus: each is kept to its first characters.
constexpr qsizetype kMaxTextCharacters = 10000;
constexpr int kBecomeMonitorWaitMs = 5000;

struct CloseConnection {
    void operator()(DBusConnection* connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using OwnedConnection = std::unique_ptr<DBusConnection, CloseConnection>;

// The session bus at `address`, or the one libdbus finds when it is empty.
OwnedConnection openSessionBus(const QByteArray& address, DBusError* error)
{
    if (address.isEmpty())
        return OwnedConnection(dbus_bus_get_private(DBUS_BUS_SESSION, error));
    OwnedConnection connection(dbus_connection_open_private(address.constData(), error));
    if (connection && !dbus_bus_register(connection.get(), error))
        return nullptr;
    return connection;
}

// Whether `name` has an owner on the bus at `address`. Waits on the bus: a worker's job.
bool hasOwner(const QByteArray& address, const char* name)
{
    DBusError error;
    dbus_error_init(&error);
    const OwnedConnection connection = openSessionBus(address, &error);
    const bool owned = connection && dbus_bus_name_has_owner(connection.get(), name, &error);
    dbus_error_free(&error);
    return owned;
}

// A connection to the bus at `address` that monitors the calls to both notification servers, the
// answers of the one that replies, and who owns GNOME's; none when the bus refuses. Waits on the
// bus: a worker's job.
OwnedConnection becomeMonitor(const QByteArray& address)
{
    DBusError error;
    dbus_error_init(&error);
    OwnedConnection connection = openSessionBus(address, &error);
    if (!connection) {
        dbus_error_free(&error);
        return nullptr;
    }
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    // The bus matches a well-known sender name against its current owner, so a restarted or
    // activated server is still heard.
    const char* rules[] = {
        "type='method_call',interface='org.freedesktop.Notifications',member='Notify'",
        "type='method_return',sender='org.freedesktop.Notifications'",
        "type='error',sender='org.freedesktop.Notifications'",
        "type='method_call',interface='org.gtk.Notifications',member='AddNotification'",
        ("type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
         "arg0='org.gtk.Notifications'"),
    };
    const char** rulesPointer = rules;
    const dbus_uint32_t flags = 0;
    DBusMessage* become = dbus_message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring", "BecomeMonitor");
    dbus_message_append_args(become, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING, &rulesPointer,
        static_cast<int>(std::size(rules)), DBUS_TYPE_UINT32, &flags, DBUS_TYPE_INVALID);
    DBusMessage* reply
        = dbus_connection_send_with_reply_and_block(connection.get(), become, kBecomeMonitorWaitMs, &error);
    dbus_message_unref(become);
    dbus_error_free(&error);
    if (!reply)
        return nullptr;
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
    // No character takes more than four bytes: the prefix holds every character kept whole.
    QString text = QString::fromUtf8(value, std::min(qsizetype(qstrlen(value)), kMaxTextCharacters * 4));
    text.truncate(kMaxTextCharacters);
    return text;
}

// Each entry of an a{sv} dictionary: its key, and an iterator into its value.
void forEachEntry(DBusMessageIter& dictionary, const std::function<void(const QString&, DBusMessageIter&)>& visit)
{
    DBusMessageIter entry;
    dbus_message_iter_recurse(&dictionary, &entry);
    for (; dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&entry)) {
        DBusMessageIter pair;
        dbus_message_iter_recurse(&entry, &pair);
        const QString key = nextString(pair);
        DBusMessageIter value;
        dbus_message_iter_recurse(&pair, &value);
        visit(key, value);
    }
}

std::optional<QString> stringValue(DBusMessageIter& value)
{
    if (dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_STRING)
        return std::nullopt;
    return nextString(value);
}

// What a Notify call's hints say of the sender and of the notification.
struct Hints {
    QString desktopEntry; // the sender's desktop entry, as it names it
    bool transient = false; // a passing pop-up (volume, brightness) that no history keeps
};

Hints readHints(DBusMessageIter& hints)
{
    Hints read;
    forEachEntry(hints, [&](const QString& key, DBusMessageIter& value) {
        if (key == QLatin1String("desktop-entry")) {
            read.desktopEntry = stringValue(value).value_or(QString());
        } else if (key == QLatin1String("transient") && dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BOOLEAN) {
            dbus_bool_t transient = FALSE;
            dbus_message_iter_get_basic(&value, &transient);
            read.transient = transient;
        }
    });
    return read;
}

} // namespace

// A start under way: the worker hands its connection to the capture while it still waits, and
// closes it otherwise.
struct BusNotificationCapture::Attempt {
    std::mutex mutex;
    BusNotificationCapture* capture = nullptr;
};

BusNotificationCapture::BusNotificationCapture(ApplicationLookup lookup, QObject* parent)
    : NotificationCapture(parent)
    , m_lookup(std::move(lookup))
{
    // Calls that never get a reply are let go a while after they were made, not at each message.
    m_expiry.setSingleShot(true);
    m_expiry.setTimerType(Qt::CoarseTimer);
    m_expiry.setInterval(int(kReplyWaitMs));
    connect(&m_expiry, &QTimer::timeout, this, &BusNotificationCapture::expireStalePending);
}

BusNotificationCapture::~BusNotificationCapture()
{
    close();
}

void BusNotificationCapture::start()
{
    if (m_connection || m_attempt)
        return;
    m_attempt = std::make_shared<Attempt>();
    m_attempt->capture = this;
    backgroundPool()->start([attempt = m_attempt, address = qgetenv("DBUS_SESSION_BUS_ADDRESS")] {
        auto connection = std::make_shared<OwnedConnection>(becomeMonitor(address));
        // Asked once the monitor hears every change of owner, so that none falls in between.
        const bool gtkServer = *connection && hasOwner(address, kGtkInterface);
        const std::lock_guard lock(attempt->mutex);
        if (!attempt->capture)
            return;
        // Dropped unrun when the capture goes first, and the connection with it.
        QMetaObject::invokeMethod(
            attempt->capture,
            [attempt, connection, gtkServer] {
                BusNotificationCapture* capture = std::exchange(attempt->capture, nullptr);
                if (capture && capture->m_attempt == attempt) {
                    capture->m_attempt.reset();
                    capture->m_gtkServer = gtkServer;
                    capture->adopt(connection->release());
                }
            },
            Qt::QueuedConnection);
    });
}

void BusNotificationCapture::adopt(DBusConnection* connection)
{
    int fd = -1;
    if (!connection || !dbus_connection_get_unix_fd(connection, &fd)) {
        if (connection)
            CloseConnection()(connection);
        emit runningChanged(false);
        return;
    }
    m_connection = connection;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &BusNotificationCapture::readMessages);
    emit runningChanged(true);
    // Messages that arrived with the reply are already buffered.
    if (m_connection)
        readMessages();
}

void BusNotificationCapture::stop()
{
    if (close())
        emit runningChanged(false);
}

bool BusNotificationCapture::close()
{
    if (m_attempt) {
        const std::lock_guard lock(m_attempt->mutex);
        m_attempt->capture = nullptr;
    }
    m_attempt.reset();
    if (!m_connection)
        return false;
    m_notifier.reset();
    CloseConnection()(std::exchange(m_connection, nullptr));
    m_pending.clear();
    m_expiry.stop();
    return true;
}

void BusNotificationCapture::readMessages()
{
    const bool connected = dbus_connection_read_write(m_connection, 0);
    // A receiver of what is captured may stop the capture.
    while (m_connection) {
        DBusMessage* message = dbus_connection_pop_message(m_connection);
        if (!message)
            break;
        handle(message);
        dbus_message_unref(message);
    }
    if (m_connection && (!connected || !dbus_connection_get_is_connected(m_connection)))
        stop();
}

void BusNotificationCapture::handle(DBusMessage* message)
{
    const int type = dbus_message_get_type(message);
    if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        if (dbus_message_is_method_call(message, kInterface, "Notify"))
            handleNotify(message);
        else if (dbus_message_is_method_call(message, kGtkInterface, "AddNotification"))
            handleAddNotification(message);
        return;
    }
    if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
        const char* name = nullptr;
        const char* oldOwner = nullptr;
        const char* newOwner = nullptr;
        if (dbus_message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")
            && qstrcmp(dbus_message_get_sender(message), "org.freedesktop.DBus") == 0
            && dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &oldOwner,
                DBUS_TYPE_STRING, &newOwner, DBUS_TYPE_INVALID)
            && qstrcmp(name, kGtkInterface) == 0)
            m_gtkServer = qstrlen(newOwner) > 0;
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
    quint32 id = 0;
    dbus_message_iter_get_basic(&args, &id);
    notification.key = QStringLiteral("notify:%1").arg(id);
    emit captured(notification);
}

void BusNotificationCapture::handleNotify(DBusMessage* message)
{
    if (!dbus_message_has_signature(message, "susssasa{sv}i"))
        return;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    CapturedNotification notification;
    notification.appName = nextString(args);
    quint32 replacesId = 0;
    dbus_message_iter_get_basic(&args, &replacesId);
    dbus_message_iter_next(&args);
    dbus_message_iter_next(&args); // app_icon
    notification.summary = nextString(args);
    notification.body = plainText(nextString(args));
    dbus_message_iter_next(&args); // actions
    const Hints hints = readHints(args);
    if (hints.transient)
        return;
    notification.replaces = replacesId != 0;

    // Both names are the sender's claim; they only ever select among installed entries.
    if (!hints.desktopEntry.isEmpty())
        notification.application = m_lookup(hints.desktopEntry);
    if (!notification.application && !notification.appName.isEmpty())
        notification.application = m_lookup(notification.appName);

    // Without a reply nothing says who took the call: only one addressed to the server's
    // name, which the bus hands to its owner, counts. The replaced id is the one it keeps.
    if (dbus_message_get_no_reply(message)) {
        if (qstrcmp(dbus_message_get_destination(message), kInterface) != 0)
            return;
        if (notification.replaces)
            notification.key = QStringLiteral("notify:%1").arg(replacesId);
        emit captured(notification);
        return;
    }
    const QString sender = QString::fromUtf8(dbus_message_get_sender(message));
    m_pending.insert({sender, dbus_message_get_serial(message)}, {notification, monotonicMs()});
    if (!m_expiry.isActive())
        m_expiry.start();
}

void BusNotificationCapture::handleAddNotification(DBusMessage* message)
{
    // GLib sends these without asking for a reply: the bus hands a call to the server's name to
    // its owner alone, and a call to any other name, or to that name while nobody owns it (the
    // monitor hears it all the same), reaches no server.
    if (!m_gtkServer || !dbus_message_has_signature(message, "ssa{sv}")
        || qstrcmp(dbus_message_get_destination(message), kGtkInterface) != 0)
        return;
    DBusMessageIter args;
    dbus_message_iter_init(message, &args);
    CapturedNotification notification;
    notification.appName = nextString(args);
    const QString id = nextString(args);
    QString body;
    QString markupBody;
    forEachEntry(args, [&](const QString& key, DBusMessageIter& value) {
        if (key == QLatin1String("title"))
            notification.summary = stringValue(value).value_or(QString());
        else if (key == QLatin1String("body"))
            body = stringValue(value).value_or(QString());
        else if (key == QLatin1String("markup-body"))
            markupBody = stringValue(value).value_or(QString());
    });
    notification.body = markupBody.isEmpty() ? body : plainText(markupBody);
    // An application's id names its notification: sent again, it takes the place of the first.
    notification.key = QStringLiteral("gtk:") + notification.appName + u'\n' + id;
    notification.replaces = true;
    if (!notification.appName.isEmpty())
        notification.application = m_lookup(notification.appName);
    emit captured(notification);
}

void BusNotificationCapture::expireStalePending()
{
    const qint64 now = monotonicMs();
    m_pending.removeIf([now](const auto& entry) { return now - entry.value().sentAt > kReplyWaitMs; });
    if (!m_pending.isEmpty())
        m_expiry.start();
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
