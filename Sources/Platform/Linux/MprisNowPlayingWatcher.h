#pragma once

#include "Platform/NowPlayingWatcher.h"

#include <QDBusConnection>
#include <QHash>
#include <QSet>
#include <QString>

class QDBusMessage;

namespace platform {

// Follows the PlaybackStatus that every MPRIS player (org.mpris.MediaPlayer2.*) announces on the
// session bus, one entry per player's bus connection, and the players' names as they come and go.
// A player that leaves the bus stops counting.
class MprisNowPlayingWatcher final : public NowPlayingWatcher {
    Q_OBJECT
public:
    explicit MprisNowPlayingWatcher(QDBusConnection bus, QObject* parent = nullptr);

    bool playing() const override;
    bool anyPlayer() const override { return !m_names.isEmpty(); }

private slots:
    void propertiesChanged(const QDBusMessage& message);
    void nameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void subscribe(QDBusConnection bus);
    void namePresent(const QString& name, bool present);

    // Each player's last reported state, by the bus connection that sent it.
    QHash<QString, bool> m_players;
    // The players' names on the bus.
    QSet<QString> m_names;
};

} // namespace platform
