#pragma once

#include "Platform/NotificationCapture.h"

#include <QHash>
#include <QPair>

#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
struct DBusConnection;
struct DBusMessage;

namespace platform {

// Watches org.freedesktop.Notifications.Notify calls on the session bus as a bus monitor, and the
// server's replies to them, which carry the notification's id. A monitor may never send, so it
// runs on its own libdbus connection, read on the main thread; the connection is made on a thread
// of its own, as the bus may be slow to let it in.
class BusNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    // Finds the installed desktop entry id for an application name, or an empty string.
    using DesktopEntryLookup = std::function<QString(const QString&)>;

    explicit BusNotificationCapture(DesktopEntryLookup lookup, QObject* parent = nullptr);
    ~BusNotificationCapture() override;

    void start(std::function<void(bool)> done = {}) override;
    void stop() override;
    bool isRunning() const override { return m_connection != nullptr; }

    // A body as plain text: the markup tags a server may accept are removed and entities decoded;
    // anything else, including text that merely looks like a tag, stays as sent.
    static QString plainText(const QString& body);

private:
    struct Joining;
    // Listens on the monitor connection a start made; none when the bus refused.
    void joined(DBusConnection* connection);
    void readMessages();
    void handle(DBusMessage* message);
    void expireStalePending();

    DesktopEntryLookup m_lookup;
    // The start under way, and who waits for it.
    std::shared_ptr<Joining> m_joining;
    std::vector<std::function<void(bool)>> m_starting;
    DBusConnection* m_connection = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct Pending {
        CapturedNotification notification;
        qint64 sentAt; // monotonic milliseconds, to drop calls that never get a reply
    };
    // Keyed by the caller's unique name and the call's serial, which the reply names.
    QHash<QPair<QString, quint32>, Pending> m_pending;
};

} // namespace platform
