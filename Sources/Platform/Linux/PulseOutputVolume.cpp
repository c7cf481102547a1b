#include "Platform/Linux/PulseOutputVolume.h"

#include <QDeadlineTimer>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/volume.h>

#include <algorithm>

namespace platform {

namespace {

// The server's name for whatever output is the default right now.
constexpr char defaultSinkName[] = "@DEFAULT_SINK@";
// How long a call may wait for the server.
constexpr int volumeAnswerTimeoutMs = 1000;

// The server's answer to a change.
struct Outcome {
    bool done = false;
    bool success = false;

    static void record(pa_context*, int success, void* outcome)
    {
        auto* self = static_cast<Outcome*>(outcome);
        self->done = true;
        self->success = success != 0;
    }
};

} // namespace

struct PulseOutputVolume::Sink {
    pa_cvolume volume;
    bool muted;
};

PulseOutputVolume::PulseOutputVolume() = default;

PulseOutputVolume::~PulseOutputVolume()
{
    disconnect();
}

std::optional<float> PulseOutputVolume::volume()
{
    const auto sink = defaultSink();
    if (!sink)
        return std::nullopt;
    return std::min(1.0f, float(pa_cvolume_max(&sink->volume)) / float(PA_VOLUME_NORM));
}

bool PulseOutputVolume::isMuted()
{
    const auto sink = defaultSink();
    return sink && sink->muted;
}

bool PulseOutputVolume::setVolume(float volume)
{
    auto sink = defaultSink();
    if (!sink)
        return false;
    const float level = std::clamp(volume, 0.0f, 1.0f);
    pa_cvolume_scale(&sink->volume, pa_volume_t(level * float(PA_VOLUME_NORM) + 0.5f));
    Outcome outcome;
    return await(pa_context_set_sink_volume_by_name(
                     m_context, defaultSinkName, &sink->volume, &Outcome::record, &outcome),
               outcome.done)
        && outcome.success;
}

bool PulseOutputVolume::setMuted(bool muted)
{
    if (!connect())
        return false;
    Outcome outcome;
    return await(
               pa_context_set_sink_mute_by_name(m_context, defaultSinkName, muted ? 1 : 0, &Outcome::record, &outcome),
               outcome.done)
        && outcome.success;
}

std::optional<PulseOutputVolume::Sink> PulseOutputVolume::defaultSink()
{
    if (!connect())
        return std::nullopt;
    struct Query {
        bool done = false;
        std::optional<Sink> sink;
    } query;
    const auto receive = [](pa_context*, const pa_sink_info* info, int last, void* data) {
        auto* query = static_cast<Query*>(data);
        if (last != 0)
            query->done = true;
        else if (info)
            query->sink = Sink {info->volume, info->mute != 0};
    };
    if (!await(pa_context_get_sink_info_by_name(m_context, defaultSinkName, receive, &query), query.done))
        return std::nullopt;
    return query.sink;
}

bool PulseOutputVolume::connect()
{
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    disconnect();
    m_loop = pa_mainloop_new();
    m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Tavrin");
    if (!m_context || pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        disconnect();
        return false;
    }
    const bool ready = runUntil([this] {
        const pa_context_state_t state = pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    }) && pa_context_get_state(m_context) == PA_CONTEXT_READY;
    if (!ready)
        disconnect();
    return ready;
}

void PulseOutputVolume::disconnect()
{
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pa_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

bool PulseOutputVolume::await(pa_operation* operation, const bool& done)
{
    if (!operation)
        return false;
    pa_operation_unref(operation);
    return runUntil([&] { return done; });
}

bool PulseOutputVolume::runUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(volumeAnswerTimeoutMs);
    while (!done()) {
        const qint64 remainingUs = deadline.remainingTimeNSecs() / 1000;
        if (remainingUs <= 0 || pa_mainloop_prepare(m_loop, int(remainingUs)) < 0 || pa_mainloop_poll(m_loop) < 0
            || pa_mainloop_dispatch(m_loop) < 0)
            return false;
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
            return done();
    }
    return true;
}

} // namespace platform
