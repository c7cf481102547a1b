#pragma once

#include <QObject>

namespace platform {

// Whether any desktop media player says it is playing, answered cheaply from the players' own
// state broadcasts without the now-playing helper. Not observable: read `playing()` when needed.
// Main thread only.
class NowPlayingWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True while at least one player last said it is playing; false until one says so.
    virtual bool playing() const = 0;
    // True while at least one player is running, whatever it plays.
    virtual bool anyPlayer() const = 0;

signals:
    // The first player came or the last one went.
    void anyPlayerChanged(bool anyPlayer);
};

} // namespace platform
