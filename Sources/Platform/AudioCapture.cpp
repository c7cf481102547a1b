#include "Platform/AudioCapture.h"

#include "OstrelCore/Speech/AudioLevel.h"
#include "Platform/AudioFanout.h"
#include "Platform/AudioInput.h"
#include "Platform/MainThread.h"

namespace platform {

AudioCapture::Failure::Failure(Kind kind, const QString& description)
    : std::runtime_error(description.toStdString())
    , m_kind(kind)
{
}

AudioCapture::Failure AudioCapture::Failure::audio(const QString& detail)
{
    return Failure(Kind::audio, QStringLiteral("Couldn't start the microphone: ") + detail);
}

AudioCapture::Failure AudioCapture::Failure::noInput()
{
    return Failure(Kind::noInput, QStringLiteral("No microphone was found."));
}

AudioCapture::AudioCapture(std::unique_ptr<AudioInput> input)
    : m_fanout(std::make_shared<AudioFanout>())
    , m_lifetime(std::make_shared<int>(0))
    , m_input(std::move(input))
{
}

AudioCapture::~AudioCapture()
{
    // No buffer may reach the fan-out once the capture is gone.
    if (m_running)
        m_input->stop();
}

std::optional<ostrel::AudioFormat> AudioCapture::format() const
{
    return m_running ? m_format : m_input->format();
}

void AudioCapture::ensureRunning()
{
    if (m_running)
        return;
    const std::optional<ostrel::AudioFormat> format = m_input->format();
    if (!format) {
        if (const auto why = m_input->undecided())
            throw Failure::audio(*why);
        throw Failure::noInput();
    }
    if (!format->isUsable())
        throw Failure::noInput();
    const std::weak_ptr<int> lifetime = m_lifetime;
    auto tap = [fanout = m_fanout, lifetime, this](const ostrel::AudioBuffer& buffer) {
        {
            const std::lock_guard guard(fanout->lock);
            fanout->feed(buffer);
        }
        const float level = ostrel::AudioLevel::of(buffer);
        onMainThread(lifetime, [this, level] { onLevel(level); });
    };
    const int run = ++m_run;
    auto lost = [lifetime, run, this](const QString& reason) {
        onMainThread(lifetime, [this, run, reason] {
            if (!m_running || run != m_run)
                return;
            m_input->stop();
            m_running = false;
            onLevel(0);
            onFailure(Failure::audio(reason));
        });
    };
    if (const auto error = m_input->start(*format, std::move(tap), std::move(lost)))
        throw Failure::audio(*error);
    m_format = format;
    m_running = true;
}

void AudioCapture::stopIfIdle()
{
    if (!m_running)
        return;
    {
        const std::lock_guard guard(m_fanout->lock);
        if (m_fanout->request || m_fanout->file || !m_fanout->sinks.empty())
            return;
    }
    m_input->stop();
    m_running = false;
    onLevel(0);
}

} // namespace platform
