#pragma once

#include "Platform/TrackTranscriber.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QThread>

#include <stdexcept>

namespace platform {

// Transcripts the test sets by track file name ("you.caf", "others.caf"); a name in `failing`
// fails as an unreadable file would, and one in `endless` runs until cancelled. Unknown files give
// no phrases. Read from a worker while the test reads it: set it up before a transcription starts.
class FakeTrackTranscriber final : public TrackTranscriber {
public:
    QList<ostrel::MeetingNotes::Segment> segments(const QString& file, ostrel::MeetingNotes::Speaker speaker,
        const std::function<bool()>& cancelled = {}) override
    {
        const QString name = QFileInfo(file).fileName();
        transcribed << name;
        // A track that takes as long as anyone waits: only cancelling ends it.
        while (endless.contains(name)) {
            if (cancelled && cancelled())
                throw Cancelled {};
            QThread::msleep(5);
        }
        if (failing.contains(name))
            throw std::runtime_error("The track could not be read.");
        QList<ostrel::MeetingNotes::Segment> result = phrases.value(name);
        for (auto& segment : result)
            segment.speaker = speaker;
        return result;
    }

    QHash<QString, QList<ostrel::MeetingNotes::Segment>> phrases;
    QStringList failing;
    QStringList endless;
    QStringList transcribed;
};

} // namespace platform
