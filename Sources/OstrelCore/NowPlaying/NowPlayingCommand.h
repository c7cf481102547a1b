#pragma once

#include <QString>

namespace ostrel {

// A transport command for the now-playing helper, sent as one text line.
class NowPlayingCommand {
public:
    enum class Kind { seek, togglePlayPause, next, previous };

    static NowPlayingCommand seek(double seconds) { return {Kind::seek, seconds}; }
    static NowPlayingCommand togglePlayPause() { return {Kind::togglePlayPause, 0}; }
    static NowPlayingCommand next() { return {Kind::next, 0}; }
    static NowPlayingCommand previous() { return {Kind::previous, 0}; }

    Kind kind() const { return m_kind; }
    // The target of a seek, in seconds; 0 for the other commands.
    double seconds() const { return m_seconds; }

    // The command's line without its line feed; the sender appends exactly one.
    QString line() const;

    bool operator==(const NowPlayingCommand&) const = default;

private:
    NowPlayingCommand(Kind kind, double seconds)
        : m_kind(kind)
        , m_seconds(seconds)
    {
    }

    Kind m_kind;
    double m_seconds;
};

} // namespace ostrel
