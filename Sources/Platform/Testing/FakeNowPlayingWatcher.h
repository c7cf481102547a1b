#pragma once

#include "Platform/NowPlayingWatcher.h"

#include <utility>

namespace platform {

// A player state the test sets.
class FakeNowPlayingWatcher final : public NowPlayingWatcher {
public:
    bool playing() const override { return playingNow; }
    bool anyPlayer() const override { return m_anyPlayer; }

    void setAnyPlayer(bool anyPlayer)
    {
        if (std::exchange(m_anyPlayer, anyPlayer) != anyPlayer)
            emit anyPlayerChanged(anyPlayer);
    }

    bool playingNow = false;

private:
    bool m_anyPlayer = false;
};

} // namespace platform
