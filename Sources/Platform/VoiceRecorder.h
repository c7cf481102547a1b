#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

namespace platform {

class AudioCapture;
class AudioEncoder;

// Records the teleprompter's microphone into an AAC (.m4a) file through the capture's file slot,
// while the listener may use the same capture. A recording with a write error or no audio is
// deleted, so no empty or damaged file is ever handed on.
class VoiceRecorder {
public:
    struct Recording {
        QString url;
        double seconds = 0;
    };
    using Stopped = std::function<void(const std::optional<Recording>& recording)>;
    using Failed = std::function<void(const QString& description)>;

    VoiceRecorder(AudioCapture& capture, AudioEncoder& encoder);
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Throws AudioCapture::Failure when the microphone cannot start. The file is created on a
    // worker while the audio waits for it in memory; when it cannot be, the recording ends, the
    // microphone goes, and `failed` runs on the main thread with the reason.
    void start(const QString& url, Failed failed = {});
    // Stops writing at once and finishes the file (its trailer) on a worker. `done` then runs on
    // the main thread with the recording, complete on disk, or with none when it was deleted; it
    // runs even when the recorder is gone by then. Nothing happens when nothing records.
    void stop(Stopped done = {});
    const std::optional<QString>& url() const { return m_url; }

private:
    AudioCapture& m_capture;
    AudioEncoder& m_encoder;
    std::optional<QString> m_url;
    // The rate the file was made with: the microphone may be gone by the stop.
    int m_sampleRate = 0;
    // Every file is created and finished here: the encoder that makes them may go with this
    // recorder's owner, so all of that work is waited for when the recorder goes.
    QThreadPool m_files;
    // A failed creation is taken in only while this lives.
    QObject m_lifetime;
};

} // namespace platform
