#pragma once

#include "OstrelCore/NowPlaying/NowPlayingTrack.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <optional>
#include <variant>

namespace ostrel {

// One message line from the now-playing helper.
struct NowPlayingMessage {
    // A reported track. The artwork has three states: absent (the line says nothing about it, what
    // is shown stays), empty bytes (gone or unreadable: clear it), or the bytes of an encoded image.
    struct Track {
        NowPlayingTrack track;
        std::optional<QByteArray> artwork;
        bool operator==(const Track&) const = default;
    };
    // Nothing is playing.
    struct Nothing {
        bool operator==(const Nothing&) const = default;
    };
    // The desktop's now-playing service can't be used.
    struct Unavailable {
        bool operator==(const Unavailable&) const = default;
    };

    std::variant<Track, Nothing, Unavailable> value;

    // Reads one line, without its line feed. Returns nothing for a line to be ignored.
    // `parsedAt` stamps a track whose line carries no usable timestamp.
    static std::optional<NowPlayingMessage> parse(QByteArrayView line, const QDateTime& parsedAt);

    bool operator==(const NowPlayingMessage&) const = default;
};

} // namespace ostrel
