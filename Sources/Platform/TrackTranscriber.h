#pragma once

#include "OstrelCore/Meetings/MeetingNotes.h"

#include <QList>
#include <QString>

#include <functional>

namespace platform {

// Turns a finished track file into timed phrases on this computer; nothing is sent anywhere.
class TrackTranscriber {
public:
    virtual ~TrackTranscriber() = default;

    // Thrown once `cancelled` answers true: the work is dropped, not failed.
    struct Cancelled { };

    // The phrases heard in `file`, in time order, as segments of `speaker` with times in seconds
    // from the file's start. Blocks for a while: callers run it on a worker thread and may ask it
    // to stop through `cancelled`, which it asks often. Throws std::runtime_error when the file
    // cannot be read or no recogniser is installed, so that a failure is never taken for silence.
    virtual QList<ostrel::MeetingNotes::Segment> segments(
        const QString& file, ostrel::MeetingNotes::Speaker speaker, const std::function<bool()>& cancelled = {})
        = 0;
};

} // namespace platform
