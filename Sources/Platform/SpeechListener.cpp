#include "Platform/SpeechListener.h"

#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/MainThread.h"
#include "Platform/Microphone.h"
#include "Platform/RecognitionRequest.h"
#include "Platform/SpeechEngine.h"

namespace platform {

SpeechListener::Failure::Failure()
    : std::runtime_error(
        "On-device speech recognition isn't available for your language, so auto-scroll is used instead.")
{
}

SpeechListener::SpeechListener(AudioCapture& capture, SpeechEngine& engine)
    : m_capture(capture)
    , m_engine(engine)
{
}

SpeechListener::~SpeechListener()
{
    stop();
}

void SpeechListener::start(const QStringList& contextualStrings)
{
    if (m_listening)
        return;
    if (!m_engine.isAvailable())
        throw Failure();
    m_contextualStrings = contextualStrings.mid(0, maximumContextualStrings);
    m_capture.ensureRunning();
    m_listening = true;
    beginSession();
}

void SpeechListener::beginSession()
{
    if (!m_listening)
        return;
    const std::weak_ptr<int> lifetime = m_lifetime;
    const int session = ++m_sessions;
    auto task = m_engine.recognize(m_contextualStrings, [this, lifetime, session](const SpeechEngine::Result& result) {
        onMainThread(lifetime, [this, result, session] {
            // A session replaced meanwhile has nothing more to say.
            if (!m_listening || session != m_sessions)
                return;
            // A result that only says why the session ended carries no transcript.
            if (!result.error || !result.text.isEmpty())
                onTranscript(result.text);
            if (result.unusable) {
                stop();
                onFailure(result.error.value_or(Failure().description()));
            } else if (result.isFinal || result.error) {
                m_task.reset();
                beginSession();
            }
        });
    });
    m_capture.fanout().setRequest(task);
    onSessionRestart();
    m_task = std::move(task);
}

bool SpeechListener::requestAccess(SpeechEngine& engine, Microphone& microphone)
{
    return engine.isAvailable() && microphone.requestAccess();
}

void SpeechListener::stop()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (m_task)
        m_task->cancel();
    m_task.reset();
    m_capture.fanout().setRequest(nullptr);
    m_capture.stopIfIdle();
}

} // namespace platform
