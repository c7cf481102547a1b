#include "Platform/Linux/PulseSystemAudioTap.h"

#include "Platform/Linux/PulseAudioInput.h"
#include "Platform/Linux/PulseConnection.h"
#include "Platform/TrackWriter.h"

namespace platform {

namespace {

// How long a start, off the UI thread, waits for the server to answer the connection.
constexpr auto connectLimit = std::chrono::seconds(2);

} // namespace

PulseSystemAudioTap::PulseSystemAudioTap(std::shared_ptr<PulseConnection> connection)
    : m_connection(std::move(connection))
{
}

PulseSystemAudioTap::~PulseSystemAudioTap()
{
    stop();
}

void PulseSystemAudioTap::start(std::shared_ptr<TrackWriter> writer)
{
    m_connection->settle(connectLimit);
    auto input = std::make_shared<PulseAudioInput>(m_connection, PulseAudioInput::Source::outputMonitor, "Call audio");
    const std::optional<ostrel::AudioFormat> format = input->format();
    if (!format)
        throw Failure(QStringLiteral("device"), input->undecided().value_or(QStringLiteral("no output to listen to")));
    if (!format->isUsable())
        throw Failure(QStringLiteral("format"),
            QStringLiteral("%1 Hz, %2 channels").arg(format->sampleRate).arg(format->channels));
    std::optional<QString> error;
    {
        const std::lock_guard guard(m_lock);
        if (m_input)
            m_input->stop();
        m_input = input;
        error = input->start(
            *format, [writer](const ostrel::AudioBuffer& buffer) { writer->write(buffer); }, [](const QString&) {});
    }
    // Waits without the lock, so that a stop meanwhile never waits for the server.
    if (!error)
        error = input->awaitStarted();
    if (error) {
        const std::lock_guard guard(m_lock);
        if (m_input == input)
            m_input.reset();
        throw Failure(QStringLiteral("start"), *error);
    }
}

void PulseSystemAudioTap::stop()
{
    const std::lock_guard guard(m_lock);
    // No buffer reaches the writer once the stream has ended.
    if (m_input)
        m_input->stop();
    m_input.reset();
}

bool PulseSystemAudioTap::microphoneInUseElsewhere()
{
    return m_connection->state().microphoneInUseElsewhere;
}

} // namespace platform
