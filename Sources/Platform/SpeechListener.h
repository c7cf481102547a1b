#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace platform {

class AudioCapture;
class Microphone;
class RecognitionRequest;
class SpeechEngine;

// Endless on-device recognition for the teleprompter: every end of an utterance quietly opens
// the next session, unless the engine cannot recognise at all. Used on the main thread; results hop there from the
// engine's thread.
class SpeechListener {
public:
    class Failure : public std::runtime_error {
    public:
        Failure();
        QString description() const { return QString::fromStdString(what()); }
    };

    static constexpr int maximumContextualStrings = 100;

    SpeechListener(AudioCapture& capture, SpeechEngine& engine);
    ~SpeechListener();
    SpeechListener(const SpeechListener&) = delete;
    SpeechListener& operator=(const SpeechListener&) = delete;

    // Throws Failure without an engine, AudioCapture::Failure when the microphone cannot start.
    void start(const QStringList& contextualStrings);
    void stop();
    // Whether recognition and the microphone may both be used; the microphone is not asked when
    // recognition is unavailable.
    static bool requestAccess(SpeechEngine& engine, Microphone& microphone);
    bool isListening() const { return m_listening; }
    const QStringList& contextualStrings() const { return m_contextualStrings; }

    // The latest text of the current session; called for every result, also an empty one.
    std::function<void(const QString&)> onTranscript = [](const QString&) {};
    // A new recognition session began.
    std::function<void()> onSessionRestart = [] {};
    // Listening stopped because the engine cannot recognise, with the reason; once per start.
    std::function<void(const QString&)> onFailure = [](const QString&) {};

private:
    void beginSession();

    AudioCapture& m_capture;
    SpeechEngine& m_engine;
    std::shared_ptr<RecognitionRequest> m_task;
    QStringList m_contextualStrings;
    bool m_listening = false;
    int m_sessions = 0;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace platform
