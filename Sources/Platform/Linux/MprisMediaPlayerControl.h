#pragma once

#include "Platform/MediaPlayerControl.h"

#include <QDBusConnection>

namespace platform {

class MprisNowPlayingWatcher;

// The players on the session bus that speak MPRIS (org.mpris.MediaPlayer2.*), as `players`
// follows them on the same bus.
class MprisMediaPlayerControl final : public MediaPlayerControl {
public:
    MprisMediaPlayerControl(QDBusConnection sessionBus, const MprisNowPlayingWatcher& players);
    void send(Command command, std::function<void(bool)> done) override;
    void artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done) override;

private:
    // Calls `done` later, on this thread, with the players' names once the watcher knows them.
    void withPlayers(std::function<void(const QStringList&)> done) const;

    QDBusConnection m_bus;
    const MprisNowPlayingWatcher& m_players;
};

} // namespace platform
