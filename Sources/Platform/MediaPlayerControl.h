#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace platform {

// Transport commands for the media player the user is listening to, and what the players
// publish about their tracks.
class MediaPlayerControl {
public:
    enum class Command { playPause, next, previous };

    virtual ~MediaPlayerControl() = default;
    // Sends the command to the playing player, else to the first one running. Asks without
    // blocking; `done` runs once, later, on this thread, with false when no player runs or it did
    // not take the command.
    virtual void send(Command command, std::function<void(bool)> done) = 0;
    // The artwork address published by a player whose current track is titled `title`, if one
    // does. Asks without blocking; `done` runs once, later, on this thread.
    virtual void artworkAddress(const QString& title, std::function<void(std::optional<QUrl>)> done) = 0;
};

} // namespace platform
