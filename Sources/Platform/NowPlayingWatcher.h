#pragma once

namespace platform {

// Whether any desktop media player says it is playing, answered cheaply from the players' own
// state broadcasts without the now-playing helper. Not observable: read `playing()` when needed.
// Main thread only.
class NowPlayingWatcher {
public:
    virtual ~NowPlayingWatcher() = default;

    // True while at least one player last said it is playing; false until one says so.
    virtual bool playing() const = 0;
};

} // namespace platform
