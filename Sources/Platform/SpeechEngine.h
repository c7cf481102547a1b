#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

class RecognitionRequest;

// On-device speech recognition.
class SpeechEngine {
public:
    struct Result {
        QString text;
        // The session is over: the utterance ended (a pause after speech, or the end of the audio).
        bool isFinal = false;
        // Why the session ended early, as the engine names it.
        std::optional<QString> error;
        // The engine cannot recognise at all (its model did not load): every later session would
        // end the same way at once.
        bool unusable = false;
    };
    // Called on the engine's own thread.
    using ResultHandler = std::function<void(const Result&)>;

    virtual ~SpeechEngine() = default;

    // Whether the engine and its model are installed.
    virtual bool isAvailable() = 0;
    // Shown in the settings: what recognises speech.
    virtual QString name() const = 0;
    // A new session favouring `hints`, reporting partial and final text to `handler`.
    virtual std::shared_ptr<RecognitionRequest> recognize(const QStringList& hints, ResultHandler handler) = 0;
};

} // namespace platform
