#pragma once

#include "Platform/SystemEvents.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QVariantMap>

class QScreen;

namespace platform {

// Sleep and wake from logind's PrepareForSleep on the system bus; lock and unlock from logind's
// session (Lock, Unlock, Active) and from the screen saver's ActiveChanged on the session bus; the
// current desktop from _NET_CURRENT_DESKTOP; screens from Qt; the time zone from the system's
// localtime link. Every bus subscription names its service, so the bus delivers only signals sent
// by the current owner of that name: no other program on the bus can lock or wake us.
class LinuxSystemEvents final : public SystemEvents {
    Q_OBJECT
public:
    struct Sources {
        QDBusConnection systemBus = QDBusConnection::systemBus();
        QDBusConnection sessionBus = QDBusConnection::sessionBus();
        QByteArray displayName;
        QString localtimePath = QStringLiteral("/etc/localtime");
    };

    explicit LinuxSystemEvents(Sources sources, QObject* parent = nullptr);

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void sessionLock();
    void sessionUnlock();
    void sessionPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void screenSaverActiveChanged(bool active);

private:
    void followSession(const QString& path);
    void watchScreen(QScreen* screen);

    Sources m_sources;
};

} // namespace platform
