#pragma once

#include "Platform/NotificationCapture.h"

#include <QHash>
#include <QPair>

#include <functional>
#include <memory>

class QSocketNotifier;
struct DBusConnection;
struct DBusMessage;

namespace platform {

// Watches org.freedesktop.Notifications.Notify calls on the session bus as a bus monitor, and the
// server's replies to them, which carry the notification's id. A monitor may never send, so it
// runs on its own libdbus connection, read on the main thread.
class BusNotificationCapture : public NotificationCapture {
    Q_OBJECT
public:
    // Finds the installed desktop entry id for an application name, or an empty string.
    using DesktopEntryLookup = std::function<QString(const QString&)>;

    explicit BusNotificationCapture(DesktopEntryLookup lookup, QObject* parent = nullptr);
    ~BusNotificationCapture() override;

    bool start() override;
    void stop() override;
    bool isRunning() const override { return m_connection != nullptr; }

    // A body as plain text: the markup tags a server may accept are removed and entities decoded;
    // anything else, including text that merely looks like a tag, stays as sent.
    static QString plainText(const QString& body);

private:
    void readMessages();
    void handle(DBusMessage* message);
    void expireStalePending();

    DesktopEntryLookup m_lookup;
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
