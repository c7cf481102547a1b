#pragma once

#include "Observation/Observable.h"
#include "Ostrel/Features/Actions/MeetingNotesControl.h"
#include "OstrelCore/Meetings/MeetingNotes.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class AudioCapture;
class PlatformServices;
class SystemAudioTap;
class TrackTranscriber;
class TrackWriter;
} // namespace platform

namespace ostrel {

class AppModel;
class MeetingDetector;

// Takes meeting notes: records the microphone ("you.caf") and what the computer plays
// ("others.caf") into a folder of its own, and when stopped transcribes both tracks, merges them
// into turns, writes one Markdown notes file into Documents › "Tavrin Meetings" and keeps the
// audio beside it or deletes it. One for the life of the application, on the main thread; it
// owns its microphone capture and runs the meeting detector.
class MeetingRecorder final : public MeetingNotesControl {
public:
    struct State {
        enum class Kind { idle, recording, processing };
        Kind kind = Kind::idle;
        // Recording: since when, and the meeting application's name when known.
        QDateTime started;
        std::optional<QString> app;
        // Processing: what the user is told.
        QString status;

        static State recording(const QDateTime& started, const std::optional<QString>& app);
        static State processing(const QString& status);
        bool operator==(const State&) const = default;
    };

    // Hands the transcript text to a language model and `done` the summary it wrote, or none.
    using Summarize = std::function<void(
        const QString& transcript, std::function<void(const std::optional<MeetingNotes::Summary>&)> done)>;

    // Notes whose transcription a quit cut short are made again from their kept tracks, in turn.
    MeetingRecorder(AppModel& model, platform::PlatformServices& platform);
    // Quitting while recording stops the capture and completes both track files; the folder stays.
    // Quitting while transcribing stops at once and keeps the tracks for the next start.
    ~MeetingRecorder() override;
    MeetingRecorder(const MeetingRecorder&) = delete;
    MeetingRecorder& operator=(const MeetingRecorder&) = delete;

    viewkit::Observable<State> state;
    // The latest recording holds the microphone alone: the call's audio could not be captured.
    viewkit::Observable<bool> micOnly {false};

    // Starts a recording from idle; `app` names the meeting application when the caller knows it.
    void start(const std::optional<QString>& app);
    // Ends a running recording and starts making its notes.
    void stop() override;
    // The meeting application in front: by its identifier, else by its window's title.
    std::optional<QString> currentMeetingApp() const;

    bool isRecording() const override { return state.get().kind == State::Kind::recording; }
    void start() override { start(std::nullopt); }

    // The summary step. Without one the notes are written without a summary.
    Summarize summarizeMeeting;

    // Documents › "Tavrin Meetings", where the notes go.
    static QString notesFolder();
    // Where recordings are made: the application's data folder › "Meetings".
    static QString recordingsFolder();

    MeetingDetector& detector() const { return *m_detector; }

private:
    struct Transcripts;
    struct Recording;

    void transcribe(const std::shared_ptr<Recording>& recording);
    void finishKept();
    void failedToStart(const QString& folder, const QString& reason);
    // The microphone stopped on its own: the recording ends and its notes are made.
    void microphoneLost(const QString& reason);
    void callAudioStarted(const std::optional<QString>& failure, const std::shared_ptr<platform::TrackWriter>& writer);
    void transcribed(const std::shared_ptr<Recording>& recording, const Transcripts& transcripts);
    void writeNotes(const std::shared_ptr<Recording>& recording, const QList<MeetingNotes::Segment>& segments,
        const std::optional<MeetingNotes::Summary>& summary, bool transcriptionFailed);
    void releaseAudio();

    AppModel& m_model;
    platform::SystemAudioTap& m_tap;
    platform::TrackTranscriber& m_transcriber;
    std::unique_ptr<platform::AudioCapture> m_capture;
    std::shared_ptr<platform::TrackWriter> m_micTrack;
    std::shared_ptr<platform::TrackWriter> m_callTrack;
    std::optional<QString> m_folder;
    std::unique_ptr<MeetingDetector> m_detector;
    // Background work: the tap's start and the transcription. Waited for when the recorder goes.
    QThreadPool m_pool;
    // The start itself, without its report, so the recorder can wait for it on the main thread.
    QFuture<std::optional<QString>> m_tapStart;
    // Set when the recorder goes: a transcription in progress stops and leaves its tracks.
    std::atomic_bool m_going {false};
    // Stopped recordings whose notes a quit cut short, waiting for the recorder to be idle.
    QList<std::shared_ptr<Recording>> m_kept;
    // Results of background work land here; they are dropped once the recorder is gone.
    QObject m_context;
};

} // namespace ostrel
