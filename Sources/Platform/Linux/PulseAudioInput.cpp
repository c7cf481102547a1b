#include "Platform/Linux/PulseAudioInput.h"

#include <QDeadlineTimer>
#include <QThread>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

namespace platform {

namespace {

// How long a call may wait for the server.
constexpr int answerTimeoutMs = 2000;

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop)
        : m_loop(loop)
    {
        pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() { pa_threaded_mainloop_unlock(m_loop); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

} // namespace

PulseAudioInput::PulseAudioInput() = default;

PulseAudioInput::PulseAudioInput(QByteArray source, QByteArray streamName)
    : m_source(std::move(source))
    , m_streamName(std::move(streamName))
{
}

PulseAudioInput::~PulseAudioInput()
{
    stop();
    disconnect();
}

bool PulseAudioInput::hasDefaultSource()
{
    return PulseAudioInput().format().has_value();
}

std::optional<ostrel::AudioFormat> PulseAudioInput::format()
{
    if (!connect())
        return std::nullopt;
    struct Query {
        bool done = false;
        std::optional<ostrel::AudioFormat> format;
    } query;
    const auto receive = [](pa_context*, const pa_source_info* info, int last, void* data) {
        auto* query = static_cast<Query*>(data);
        if (last != 0)
            query->done = true;
        else if (info)
            query->format = ostrel::AudioFormat {int(info->sample_spec.rate), int(info->sample_spec.channels)};
    };
    const LoopLock lock(m_loop);
    pa_operation* operation = pa_context_get_source_info_by_name(m_context, m_source.constData(), receive, &query);
    if (!operation)
        return std::nullopt;
    const bool answered = waitUntil([&] { return query.done; });
    if (!answered)
        pa_operation_cancel(operation);
    pa_operation_unref(operation);
    return answered ? query.format : std::nullopt;
}

std::optional<QString> PulseAudioInput::start(const ostrel::AudioFormat& format, Tap tap)
{
    stop();
    if (!connect())
        return QStringLiteral("The sound server isn't running.");
    const LoopLock lock(m_loop);
    const pa_sample_spec sampleFormat {PA_SAMPLE_FLOAT32NE, uint32_t(format.sampleRate), uint8_t(format.channels)};
    pa_channel_map map;
    pa_channel_map_init_extend(&map, sampleFormat.channels, PA_CHANNEL_MAP_DEFAULT);
    m_stream = pa_stream_new(m_context, m_streamName.constData(), &sampleFormat, &map);
    if (!m_stream)
        return serverError();
    m_tap = std::move(tap);
    m_format = format;
    m_pending.clear();
    pa_stream_set_read_callback(m_stream, &PulseAudioInput::readable, this);
    // Fragments of one buffer keep the tap's rhythm close to the requested buffer size.
    pa_buffer_attr attributes {};
    attributes.maxlength = uint32_t(-1);
    attributes.fragsize = uint32_t(AudioInput::bufferFrames * format.channels * sizeof(float));
    if (pa_stream_connect_record(m_stream, m_source.constData(), &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
        const auto error = serverError();
        pa_stream_unref(m_stream);
        m_stream = nullptr;
        return error;
    }
    const bool ready = waitUntil([this] {
        const pa_stream_state_t state = pa_stream_get_state(m_stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    }) && pa_stream_get_state(m_stream) == PA_STREAM_READY;
    if (!ready) {
        const auto error = serverError();
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
        return error.value_or(QStringLiteral("The sound server didn't answer."));
    }
    return std::nullopt;
}

void PulseAudioInput::stop()
{
    if (!m_stream)
        return;
    {
        const LoopLock lock(m_loop);
        pa_stream_set_read_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
    }
    m_tap = nullptr;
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

bool PulseAudioInput::connect()
{
    if (m_context) {
        const LoopLock lock(m_loop);
        if (pa_context_get_state(m_context) == PA_CONTEXT_READY)
            return true;
    }
    disconnect();
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return false;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Tavrin");
    if (!m_context) {
        disconnect();
        return false;
    }
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(m_loop) < 0) {
        disconnect();
        return false;
    }
    m_loopRunning = true;
    bool ready = false;
    {
        const LoopLock lock(m_loop);
        ready = waitUntil([this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        }) && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    }
    if (!ready)
        disconnect();
    return ready;
}

void PulseAudioInput::disconnect()
{
    if (m_loopRunning)
        pa_threaded_mainloop_stop(m_loop);
    m_loopRunning = false;
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

bool PulseAudioInput::waitUntil(const std::function<bool()>& done)
{
    // The loop's thread answers while the lock is released; polling keeps the time limit exact.
    const QDeadlineTimer deadline(answerTimeoutMs);
    while (!done()) {
        if (deadline.hasExpired() || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
            return done();
        pa_threaded_mainloop_unlock(m_loop);
        QThread::msleep(2);
        pa_threaded_mainloop_lock(m_loop);
    }
    return true;
}

std::optional<QString> PulseAudioInput::serverError() const
{
    return QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
}

} // namespace platform
