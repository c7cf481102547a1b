#include "Platform/Linux/PcmPlayback.h"

#include "Platform/Linux/PulseConnection.h"

#include <pulse/stream.h>

#include <algorithm>

namespace platform {

namespace {

// One sound on its way: written as the server asks for it, let go of once it has played out or
// the stream failed. Lives on the loop's thread.
struct Playback {
    QByteArray pcm;
    qsizetype written = 0;

    static void writable(pa_stream* stream, size_t bytes, void* data)
    {
        auto* self = static_cast<Playback*>(data);
        const auto chunk = std::min<qsizetype>(qsizetype(bytes), self->pcm.size() - self->written);
        if (chunk > 0) {
            pa_stream_write(stream, self->pcm.constData() + self->written, size_t(chunk), nullptr, 0, PA_SEEK_RELATIVE);
            self->written += chunk;
        }
        if (self->written == self->pcm.size()) {
            pa_stream_set_write_callback(stream, nullptr, nullptr);
            if (pa_operation* drain = pa_stream_drain(stream, &Playback::drained, self))
                pa_operation_unref(drain);
            else
                end(stream, self);
        }
    }

    static void drained(pa_stream* stream, int, void* data) { end(stream, static_cast<Playback*>(data)); }

    static void changed(pa_stream* stream, void* data)
    {
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            end(stream, static_cast<Playback*>(data));
    }

    static void end(pa_stream* stream, Playback* self)
    {
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
        delete self;
    }
};

} // namespace

bool playPcm(const QByteArray& pcm16, int sampleRate)
{
    return playPcmOn(*PulseConnection::shared(), pcm16, sampleRate);
}

bool playPcmOn(PulseConnection& connection, const QByteArray& pcm16, int sampleRate)
{
    if (pcm16.isEmpty() || sampleRate <= 0)
        return false;
    const PulseConnection::Lock lock(connection);
    pa_context* context = connection.readyContext();
    if (!context)
        return false;
    const pa_sample_spec format {PA_SAMPLE_S16LE, uint32_t(sampleRate), 1};
    pa_stream* stream = pa_stream_new(context, "Sound", &format, nullptr);
    if (!stream)
        return false;
    auto* playback = new Playback {pcm16};
    pa_stream_set_write_callback(stream, &Playback::writable, playback);
    pa_stream_set_state_callback(stream, &Playback::changed, playback);
    if (pa_stream_connect_playback(stream, nullptr, nullptr, pa_stream_flags_t(0), nullptr, nullptr) < 0) {
        Playback::end(stream, playback);
        return false;
    }
    return true;
}

} // namespace platform
