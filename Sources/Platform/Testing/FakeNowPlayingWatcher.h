#pragma once

#include "Platform/NowPlayingWatcher.h"

namespace platform {

// A player state the test sets.
class FakeNowPlayingWatcher final : public NowPlayingWatcher {
public:
    bool playing() const override { return playingNow; }

    bool playingNow = false;
};

} // namespace platform
