#pragma once

#include "Platform/Linux/SphinxDecoders.h"
#include "Platform/TrackTranscriber.h"

namespace platform {

// PocketSphinx with Debian's US English model over a track file's PCM, read a tenth of a second
// at a time so that an hour's track never sits in memory. The audio is cut into
// utterances at the decoder's pauses; each utterance with words becomes one segment, from where
// the decoder first heard speech for as long as its words last. One decoder per call, from the
// recogniser's module, so calls may overlap.
class SphinxTrackTranscriber final : public TrackTranscriber {
public:
    // The model and the module as SphinxDecoders takes them.
    explicit SphinxTrackTranscriber(QString modelFolder, const QString& modulePath = SphinxDecoders::builtModule());

    QList<ostrel::MeetingNotes::Segment> segments(const QString& file, ostrel::MeetingNotes::Speaker speaker,
        const std::function<bool()>& cancelled = {}) override;

private:
    SphinxDecoders m_decoders;
};

} // namespace platform
