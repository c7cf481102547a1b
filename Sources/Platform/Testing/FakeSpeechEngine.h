#pragma once

#include "Platform/RecognitionRequest.h"
#include "Platform/SpeechEngine.h"

#include <vector>

namespace platform {

// A recognition session whose results the test sends.
class FakeRecognitionRequest final : public RecognitionRequest {
public:
    FakeRecognitionRequest(QStringList hints, SpeechEngine::ResultHandler handler);

    void append(const ostrel::AudioBuffer& buffer) override;
    void endAudio() override { ended = true; }
    void cancel() override { cancelled = true; }

    // Reports a result as the engine's thread would, unless the session was cancelled.
    void send(const SpeechEngine::Result& result);

    const QStringList hints;
    qint64 framesAppended = 0;
    bool ended = false;
    bool cancelled = false;

private:
    SpeechEngine::ResultHandler m_handler;
};

class FakeSpeechEngine final : public SpeechEngine {
public:
    bool isAvailable() override { return available; }
    QString name() const override { return QStringLiteral("Fake speech"); }
    std::shared_ptr<RecognitionRequest> recognize(const QStringList& hints, ResultHandler handler) override;

    bool available = true;
    // Every session made, oldest first.
    std::vector<std::shared_ptr<FakeRecognitionRequest>> sessions;
};

} // namespace platform
