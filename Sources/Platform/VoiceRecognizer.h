#pragma once

#include "Platform/SpeechEngine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace ostrel {
class SpeechRecorder;
}

namespace platform {

class AudioCapture;
class Microphone;
class RecognitionRequest;

// Turns what the user says while holding the talk key into text. One utterance is a chain of
// recognition sessions whose texts are joined; `finish` waits at most 1.6 s for the last one, or
// until the next utterance starts.
// Everything runs on the main thread; the engine's results hop there.
class VoiceRecognizer {
public:
    class Failure : public std::runtime_error {
    public:
        Failure();
        QString description() const { return QString::fromStdString(what()); }
    };

    // How long `finish` waits for the last session's final text.
    static constexpr int finishGraceMs = 1600;

    VoiceRecognizer(Microphone& microphone, SpeechEngine& engine);
    ~VoiceRecognizer();
    VoiceRecognizer(const VoiceRecognizer&) = delete;
    VoiceRecognizer& operator=(const VoiceRecognizer&) = delete;

    // The engine's name for the settings page.
    static QString engineName();

    // Chooses the recognition path and names the engine; the assistant calls it once. The engine
    // reads its model only when the first utterance begins.
    void warmUp();
    // Throws AudioCapture::Failure when the microphone cannot start, Failure without an engine.
    void start();
    // Stops listening and hands what was heard to `done` on the main thread.
    void finish(std::function<void(const QString&)> done);
    void cancel();

    QString transcript() const;
    bool isListening() const { return m_listening; }
    const QString& longest() const { return m_longest; }
    float loudest() const { return m_loudest; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    // Why the latest utterance could not be heard at all: the engine cannot recognise, or the
    // microphone stopped.
    const std::optional<QString>& failure() const { return m_failure; }
    AudioCapture& capture() const { return *m_capture; }

    std::function<void(const QString&)> onTranscript = [](const QString&) {};
    std::function<void(float)> onLevel = [](float) {};
    // Listening stopped because the engine cannot recognise or the microphone stopped; once per
    // utterance, with the reason.
    std::function<void(const QString&)> onFailure = [](const QString&) {};
    QStringList hints;
    bool records = false;
    // The recording of the current utterance when `records` was on; the assistant takes it.
    std::shared_ptr<ostrel::SpeechRecorder> recorder;

private:
    void beginSession();
    void received(const SpeechEngine::Result& heard);
    // Ends the utterance on its own, with why.
    void endWith(const QString& reason);
    void complete();
    QString result() const;

    std::unique_ptr<AudioCapture> m_capture;
    SpeechEngine& m_engine;
    std::shared_ptr<RecognitionRequest> m_task;
    QString m_committed;
    QString m_current;
    std::function<void(const QString&)> m_finishing;
    bool m_listening = false;
    QString m_longest;
    float m_loudest = 0;
    std::optional<QString> m_lastError;
    std::optional<QString> m_failure;
    QDateTime m_started;
    int m_sessions = 0;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace platform
