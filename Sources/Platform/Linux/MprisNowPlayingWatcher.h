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
// A player that leaves the bus stops counting. The players' names serve whoever sends them commands,
// so that nobody asks the bus for its whole list again.
class MprisNowPlayingWatcher final : public NowPlayingWatcher {
    Q_OBJECT
public:
    explicit MprisNowPlayingWatcher(QDBusConnection bus, QObject* parent = nullptr);

    bool playing() const override;
    bool anyPlayer() const override { return !m_names.isEmpty(); }

    // The players' bus names, sorted so that choices do not depend on the bus's order.
    QStringList players() const;
    // Whether the bus has said which players were running when the watch began.
    bool playersListed() const { return m_listed; }

signals:
    // The players running when the watch began are known.
    void listed();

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
    bool m_listed = false;
};

} // namespace platform
