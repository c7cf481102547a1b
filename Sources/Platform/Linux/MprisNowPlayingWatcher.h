#pragma once

#include "Platform/NowPlayingWatcher.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QString>

class QDBusMessage;

namespace platform {

// Follows the PlaybackStatus that every MPRIS player (org.mpris.MediaPlayer2.*) announces on the
// session bus, one entry per player's bus connection. A player that leaves the bus stops counting.
class MprisNowPlayingWatcher final : public QObject, public NowPlayingWatcher {
    Q_OBJECT
public:
    explicit MprisNowPlayingWatcher(QDBusConnection bus, QObject* parent = nullptr);

    bool playing() const override;

private slots:
    void propertiesChanged(const QDBusMessage& message);
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void subscribe(QDBusConnection bus);

    // Each player's last reported state, by the bus connection that sent it.
    QHash<QString, bool> m_players;
};

} // namespace platform
