#pragma once

#include "Platform/TrackTranscriber.h"

namespace platform {

// PocketSphinx with Debian's US English model over a track file's PCM. The audio is cut into
// utterances at the decoder's pauses; each utterance with words becomes one segment, from where
// the decoder first heard speech for as long as its words last. One decoder per call, so calls may overlap.
class SphinxTrackTranscriber final : public TrackTranscriber {
public:
    // `modelFolder` holds "en-us" (acoustic model), "en-us.lm.bin" and "cmudict-en-us.dict".
    explicit SphinxTrackTranscriber(QString modelFolder);

    QList<ostrel::MeetingNotes::Segment> segments(const QString& file, ostrel::MeetingNotes::Speaker speaker) override;

private:
    QString m_modelFolder;
};

} // namespace platform
