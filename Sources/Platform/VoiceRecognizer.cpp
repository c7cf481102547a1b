#include "Platform/VoiceRecognizer.h"

#include "OstrelCore/Speech/SpeechRecorder.h"
#include "Platform/AnalyzerSession.h"
#include "Platform/AudioCapture.h"
#include "Platform/AudioFanout.h"
#include "Platform/AudioInput.h"
#include "Platform/MainThread.h"
#include "Platform/Microphone.h"
#include "Platform/RecognitionRequest.h"

#include <QLoggingCategory>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(talk, "app.tavrin.mac.talk")

const QString recorderSink = QStringLiteral("recorder");

QString& engineNameValue()
{
    static QString name = QStringLiteral("PocketSphinx speech recognition");
    return name;
}

bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

} // namespace

VoiceRecognizer::Failure::Failure()
    : std::runtime_error("On-device speech recognition isn't available, so the assistant can't listen.")
{
}

VoiceRecognizer::VoiceRecognizer(Microphone& microphone, SpeechEngine& engine)
    : m_capture(std::make_unique<AudioCapture>(microphone.makeInput()))
    , m_engine(engine)
{
    m_capture->onLevel = [this](float level) {
        m_loudest = std::max(m_loudest, level);
        onLevel(level);
    };
    m_capture->onFailure = [this](const AudioCapture::Failure& failure) { endWith(failure.description()); };
}

VoiceRecognizer::~VoiceRecognizer()
{
    if (m_task)
        m_task->cancel();
}

QString VoiceRecognizer::engineName()
{
    return engineNameValue();
}

void VoiceRecognizer::warmUp()
{
    // No speech analyzer here: the on-device engine is the one that listens.
    if (!AnalyzerSession::installedLocale())
        AnalyzerSession::installIfNeeded();
    if (!AnalyzerSession::installedLocale())
        engineNameValue() = m_engine.name();
}

void VoiceRecognizer::start()
{
    if (m_listening)
        return;
    // A finish still waiting for its last words takes what its utterance heard so far, on the next
    // turn: the new utterance starts from nothing and must not answer for the old one.
    if (auto done = std::exchange(m_finishing, nullptr)) {
        if (m_task)
            m_task->cancel();
        m_task.reset();
        onMainThread(std::weak_ptr<int>(m_lifetime), [done = std::move(done), heard = result()] { done(heard); });
    }
    if (records) {
        recorder = std::make_shared<ostrel::SpeechRecorder>();
        m_capture->fanout().setSink(
            recorderSink, [recorder = recorder](const ostrel::AudioBuffer& buffer) { recorder->feed(buffer); });
    } else {
        recorder.reset();
        m_capture->fanout().removeSink(recorderSink);
    }
    if (!m_engine.isAvailable())
        throw Failure();
    m_committed.clear();
    m_current.clear();
    m_longest.clear();
    m_loudest = 0;
    m_lastError.reset();
    m_failure.reset();
    m_started = QDateTime::currentDateTimeUtc();
    m_capture->ensureRunning();
    m_listening = true;
    beginSession();
}

void VoiceRecognizer::beginSession()
{
    if (!m_listening)
        return;
    const std::weak_ptr<int> lifetime = m_lifetime;
    const int session = ++m_sessions;
    auto task = m_engine.recognize(hints, [this, lifetime, session](const SpeechEngine::Result& heard) {
        onMainThread(lifetime, [this, heard, session] {
            if (session == m_sessions)
                received(heard);
        });
    });
    m_capture->fanout().setRequest(task);
    m_task = std::move(task);
}

void VoiceRecognizer::received(const SpeechEngine::Result& heard)
{
    if (!heard.text.isEmpty() && !isBlank(heard.text)) {
        m_current = heard.text;
        const QString now = transcript();
        if (now.size() >= m_longest.size())
            m_longest = now;
        onTranscript(now);
    }
    if (heard.error)
        m_lastError = heard.error;
    if (!heard.isFinal && !heard.error)
        return;
    if (heard.unusable) {
        // Another session would end the same way at once.
        endWith(heard.error.value_or(Failure().description()));
        return;
    }
    if (m_listening) {
        if (!m_current.isEmpty()) {
            m_committed = transcript();
            m_current.clear();
        }
        m_task.reset();
        beginSession();
    } else {
        complete();
    }
}

void VoiceRecognizer::endWith(const QString& reason)
{
    m_failure = reason;
    const bool wasListening = std::exchange(m_listening, false);
    complete();
    if (wasListening)
        onFailure(reason);
}

void VoiceRecognizer::complete()
{
    m_capture->fanout().removeSink(recorderSink);
    if (m_task)
        m_task->cancel();
    m_task.reset();
    m_capture->fanout().setRequest(nullptr);
    m_capture->stopIfIdle();
    if (auto done = std::exchange(m_finishing, nullptr))
        done(result());
}

QString VoiceRecognizer::transcript() const
{
    QStringList parts;
    for (const QString& part : {m_committed, m_current}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QLatin1Char(' '));
}

QString VoiceRecognizer::result() const
{
    const QString heard = transcript();
    return heard.isEmpty() ? m_longest : heard;
}

void VoiceRecognizer::finish(std::function<void(const QString&)> done)
{
    if (!m_listening) {
        done(result());
        return;
    }
    m_listening = false;
    if (m_task)
        m_task->endAudio();
    const qint64 elapsedMs = m_started.msecsTo(QDateTime::currentDateTimeUtc());
    m_finishing = [this, done = std::move(done), elapsedMs](const QString& text) {
        qCInfo(talk).noquote() << QStringLiteral("Heard %1 words in %2s, loudest %3%4")
                                      .arg(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size())
                                      .arg(double(elapsedMs) / 1000, 0, 'f', 1)
                                      .arg(double(m_loudest), 0, 'f', 2)
                                      .arg(m_lastError ? QStringLiteral(", recognizer: ") + *m_lastError : QString());
        done(text);
    };
    const int session = m_sessions;
    onMainThreadAfter(finishGraceMs, std::weak_ptr<int>(m_lifetime), [this, session] {
        // A later utterance owns the recogniser by now; its own finish has its own time limit.
        if (session == m_sessions && !m_listening)
            complete();
    });
}

void VoiceRecognizer::cancel()
{
    m_listening = false;
    m_capture->fanout().removeSink(recorderSink);
    recorder.reset();
    complete();
}

} // namespace platform
