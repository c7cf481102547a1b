#pragma once

#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

// A service that owns org.gtk.Notifications on the session bus, as GNOME's shell does, and keeps
// the notifications it is handed. It answers from the thread that made it.
class GtkNotificationServer : public QDBusVirtualObject {
public:
    struct Notification {
        QString appId;
        QString id;
        QVariantMap fields;
    };

    // Owns the name on the bus at `address`; `owned()` says whether it could.
    explicit GtkNotificationServer(const QString& address);
    ~GtkNotificationServer() override;

    bool owned() const { return m_owned; }
    const QList<Notification>& received() const { return m_received; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QString m_connectionName;
    bool m_owned = false;
    QList<Notification> m_received;
};

// One notification a GLib application sends.
struct GLibNotification {
    QString id;
    QString title;
    QString body;
};

// Sends `notifications` as the GLib application `appId` does (GApplication's send_notification),
// through GLib's own backend for org.gtk.Notifications; answers whether the sender ran to its end.
bool sendAsGLibApplication(const QString& appId, const QList<GLibNotification>& notifications);

} // namespace testsupport
