#pragma once

#include "Platform/TrackTranscriber.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <stdexcept>

namespace platform {

// Transcripts the test sets by track file name ("you.caf", "others.caf"); a name in `failing`
// fails as an unreadable file would. Unknown files give no phrases.
class FakeTrackTranscriber final : public TrackTranscriber {
public:
    QList<ostrel::MeetingNotes::Segment> segments(const QString& file, ostrel::MeetingNotes::Speaker speaker) override
    {
        const QString name = QFileInfo(file).fileName();
        transcribed << name;
        if (failing.contains(name))
            throw std::runtime_error("The track could not be read.");
        QList<ostrel::MeetingNotes::Segment> result = phrases.value(name);
        for (auto& segment : result)
            segment.speaker = speaker;
        return result;
    }

    QHash<QString, QList<ostrel::MeetingNotes::Segment>> phrases;
    QStringList failing;
    QStringList transcribed;
};

} // namespace platform
