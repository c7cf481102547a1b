#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace ostrel {

// One track as the now-playing helper reported it. `elapsed` was the position at `reportedAt`;
// `position` extrapolates from there, so the helper need not report every second.
struct NowPlayingTrack {
    QString title;
    QString artist;
    QString album;
    double duration = 0; // seconds; 0 for a live stream
    double elapsed = 0; // seconds, at `reportedAt`
    QDateTime reportedAt;
    double rate = 0; // 1 is normal speed; 0 when the player reports none
    bool isPlaying = false;
    std::optional<QString> bundleID;

    // The playback position in seconds at `instant`, within 0 … duration.
    double position(const QDateTime& instant) const;
    // Tells one song from another: title, artist and album joined by U+0001, so that an artist
    // without album never equals an album without artist.
    QString identity() const;

    bool operator==(const NowPlayingTrack&) const = default;
};

} // namespace ostrel
