#include "Platform/Linux/PulseAudioInput.h"

#include "Platform/Linux/PulseConnection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>

namespace platform {

namespace {

// How long the server may take to start a stream before the start counts as failed.
constexpr auto startLimit = std::chrono::seconds(2);

QString serverError(pa_stream* stream)
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(pa_stream_get_context(stream))));
}

} // namespace

PulseAudioInput::PulseAudioInput(std::shared_ptr<PulseConnection> connection, Source source, QByteArray streamName)
    : m_connection(std::move(connection))
    , m_source(source)
    , m_streamName(std::move(streamName))
{
}

PulseAudioInput::~PulseAudioInput()
{
    stop();
}

std::optional<ostrel::AudioFormat> PulseAudioInput::format()
{
    const PulseConnection::State state = m_connection->state();
    if (m_source == Source::microphone)
        return state.microphone ? std::optional(state.microphone->format) : std::nullopt;
    return state.output ? std::optional(state.output->format) : std::nullopt;
}

std::optional<QString> PulseAudioInput::undecided()
{
    if (m_connection->state().server == PulseConnection::Server::connecting)
        return QStringLiteral("The sound server isn't answering.");
    return std::nullopt;
}

std::optional<QString> PulseAudioInput::start(const ostrel::AudioFormat& format, Tap tap, Lost lost)
{
    stop();
    const PulseConnection::State state = m_connection->state();
    if (const auto why = undecided())
        return why;
    QByteArray device = "@DEFAULT_MONITOR@";
    if (m_source == Source::microphone) {
        if (!state.microphone)
            return QStringLiteral("No microphone was found.");
        device = state.microphone->name;
    }
    const PulseConnection::Lock lock(*m_connection);
    pa_context* context = m_connection->readyContext();
    if (!context)
        return QStringLiteral("The sound server isn't running.");
    const pa_sample_spec sampleFormat {PA_SAMPLE_FLOAT32NE, uint32_t(format.sampleRate), uint8_t(format.channels)};
    pa_channel_map map;
    pa_channel_map_init_extend(&map, sampleFormat.channels, PA_CHANNEL_MAP_DEFAULT);
    m_stream = pa_stream_new(context, m_streamName.constData(), &sampleFormat, &map);
    if (!m_stream)
        return QString::fromUtf8(pa_strerror(pa_context_errno(context)));
    m_tap = std::move(tap);
    m_lost = std::move(lost);
    m_ended.reset();
    m_format = format;
    m_pending.clear();
    pa_stream_set_read_callback(m_stream, &PulseAudioInput::readable, this);
    pa_stream_set_state_callback(m_stream, &PulseAudioInput::streamChanged, this);
    // Fragments of one buffer keep the tap's rhythm close to the requested buffer size.
    pa_buffer_attr attributes {};
    attributes.maxlength = uint32_t(-1);
    attributes.fragsize = uint32_t(AudioInput::bufferFrames * format.channels * sizeof(float));
    if (pa_stream_connect_record(m_stream, device.constData(), &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
        const QString error = serverError(m_stream);
        end(std::nullopt);
        return error;
    }
    m_deadline = m_connection->startTimer(std::chrono::duration_cast<std::chrono::milliseconds>(startLimit), [this] {
        if (m_stream && pa_stream_get_state(m_stream) != PA_STREAM_READY)
            end(QStringLiteral("The sound server didn't answer."));
    });
    return std::nullopt;
}

void PulseAudioInput::stop()
{
    const PulseConnection::Lock lock(*m_connection);
    end(std::nullopt);
}

std::optional<QString> PulseAudioInput::awaitStarted()
{
    const PulseConnection::Lock lock(*m_connection);
    const auto taken = [this] { return !m_stream || pa_stream_get_state(m_stream) == PA_STREAM_READY; };
    // The start's own time limit ends the stream first.
    m_connection->waitUntil(taken, startLimit * 2);
    if (m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY)
        return std::nullopt;
    return m_ended.value_or(QStringLiteral("The sound server didn't answer."));
}

void PulseAudioInput::end(const std::optional<QString>& reason)
{
    m_connection->freeTimer(m_deadline);
    m_deadline = nullptr;
    if (m_stream) {
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    m_tap = nullptr;
    const Lost lost = std::exchange(m_lost, nullptr);
    m_ended = reason;
    if (reason && lost)
        lost(*reason);
    m_connection->changedState();
}

void PulseAudioInput::streamChanged(pa_stream* stream, void* data)
{
    auto* self = static_cast<PulseAudioInput*>(data);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_READY) {
        self->m_connection->freeTimer(self->m_deadline);
        self->m_deadline = nullptr;
    } else if (!PA_STREAM_IS_GOOD(state)) {
        self->end(serverError(stream));
    }
    self->m_connection->changedState();
}

void PulseAudioInput::readable(pa_stream* stream, size_t, void* data)
{
    auto* self = static_cast<PulseAudioInput*>(data);
    const void* bytes = nullptr;
    size_t length = 0;
    while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) == 0 && length > 0) {
        // A hole (no data but a length) is audio the server lost; it is skipped, not invented.
        if (bytes) {
            const auto* samples = static_cast<const float*>(bytes);
            self->m_pending.insert(self->m_pending.end(), samples, samples + length / sizeof(float));
        }
        pa_stream_drop(stream);
    }
    const auto block = std::size_t(AudioInput::bufferFrames * self->m_format.channels);
    while (self->m_pending.size() >= block) {
        ostrel::AudioBuffer buffer {self->m_format,
            std::vector<float>(self->m_pending.begin(), self->m_pending.begin() + std::ptrdiff_t(block))};
        self->m_pending.erase(self->m_pending.begin(), self->m_pending.begin() + std::ptrdiff_t(block));
        self->m_tap(buffer);
    }
}

} // namespace platform
