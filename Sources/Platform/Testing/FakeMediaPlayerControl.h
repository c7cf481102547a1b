#pragma once

#include "Platform/MediaPlayerControl.h"

#include <QList>

namespace platform {

// Records the commands it takes while `playerRunning` says a player is there.
class FakeMediaPlayerControl final : public MediaPlayerControl {
public:
    bool send(Command command) override
    {
        if (!playerRunning)
            return false;
        sent.append(command);
        return true;
    }

    bool playerRunning = true;
    QList<Command> sent;
};

} // namespace platform
