#pragma once

namespace platform {

// Transport commands for the media player the user is listening to.
class MediaPlayerControl {
public:
    enum class Command { playPause, next, previous };

    virtual ~MediaPlayerControl() = default;
    // Sends the command to the playing player, else to the first one running. False when no
    // player runs or it did not take the command.
    virtual bool send(Command command) = 0;
};

} // namespace platform
