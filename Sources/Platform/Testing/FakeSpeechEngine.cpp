#include "Platform/Testing/FakeSpeechEngine.h"

namespace platform {

FakeRecognitionRequest::FakeRecognitionRequest(QStringList hints, SpeechEngine::ResultHandler handler)
    : hints(std::move(hints))
    , m_handler(std::move(handler))
{
}

void FakeRecognitionRequest::append(const ostrel::AudioBuffer& buffer)
{
    framesAppended += qint64(buffer.frames());
}

void FakeRecognitionRequest::send(const SpeechEngine::Result& result)
{
    if (!cancelled)
        m_handler(result);
}

std::shared_ptr<RecognitionRequest> FakeSpeechEngine::recognize(const QStringList& hints, ResultHandler handler)
{
    auto session = std::make_shared<FakeRecognitionRequest>(hints, std::move(handler));
    sessions.push_back(session);
    return session;
}

} // namespace platform
