#pragma once

#include "Platform/NotificationCapture.h"

#include <QHash>
#include <QPair>
#include <QTimer>

#include <functional>
#include <memory>

class QSocketNotifier;
struct DBusConnection;
struct DBusMessage;

namespace platform {

// Watches, as a bus monitor, both ways applications hand a notification to the desktop:
// org.freedesktop.Notifications.Notify, with the server's replies, which carry the notification's
// id; and GLib's org.gtk.Notifications.AddNotification, which GNOME's shell serves and through
// which the notification portal hands on sandboxed applications' notifications there. Only calls
// addressed to the server's well-known name count, which the bus hands to its owner alone. A
// monitor may never send, so it runs on its own libdbus connection, made on a worker and read on
// the main thread.
class BusNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    // The installed application a name from outside selects (an id, a window class or a displayed
    // name); none when no installed one does.
    using ApplicationLookup = std::function<std::optional<InstalledApplication>(const QString&)>;

    explicit BusNotificationCapture(ApplicationLookup lookup, QObject* parent = nullptr);
    ~BusNotificationCapture() override;

    void start() override;
    void stop() override;
    bool isRunning() const override { return m_connection != nullptr; }

    // A body as plain text: the markup tags a server may accept are removed and entities decoded;
    // anything else, including text that merely looks like a tag, stays as sent.
    static QString plainText(const QString& body);

private:
    struct Attempt;

    void adopt(DBusConnection* connection);
    // Gives up the start under way and the connection; answers whether there was one.
    bool close();
    void readMessages();
    void handle(DBusMessage* message);
    void handleNotify(DBusMessage* message);
    void handleAddNotification(DBusMessage* message);
    void expireStalePending();

    ApplicationLookup m_lookup;
    DBusConnection* m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    // Whether GNOME's notification server owns its name, as of the last message read.
    bool m_gtkServer = false;
    // The start under way, if any; it closes its connection when nobody takes it.
    std::shared_ptr<Attempt> m_attempt;
    struct Pending {
        CapturedNotification notification;
        qint64 sentAt; // monotonic milliseconds, to drop calls that never get a reply
    };
    // Keyed by the caller's unique name and the call's serial, which the reply names.
    QHash<QPair<QString, quint32>, Pending> m_pending;
    QTimer m_expiry;
};

} // namespace platform
