#include "Platform/Linux/PulseConnection.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <algorithm>

namespace platform {

namespace {

// The parts of the server's state the first answers must bring before the state is ready.
constexpr unsigned sourcesPart = 1;
constexpr unsigned outputPart = 2;

constexpr auto reconnectPause = std::chrono::seconds(1);

template <typename Self>
Self* self(void* data)
{
    return static_cast<Self*>(data);
}

// Lets go of an operation whose answer comes through its callback.
void release(pa_operation* operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

struct PulseConnection::Timer {
    std::function<void()> fire;
};

struct PulseConnection::Sources {
    struct Source {
        QByteArray name;
        std::uint32_t index;
        bool monitor;
        ostrel::AudioFormat format;
    };
    PulseConnection* connection;
    std::vector<Source> all;
};

struct PulseConnection::Recordings {
    PulseConnection* connection;
    std::vector<std::uint32_t> sources;
};

PulseConnection::Lock::Lock(PulseConnection& connection)
    : m_loop(connection.m_loop)
{
    pa_threaded_mainloop_lock(m_loop);
}

PulseConnection::Lock::~Lock()
{
    pa_threaded_mainloop_unlock(m_loop);
}

std::shared_ptr<PulseConnection> PulseConnection::shared()
{
    static std::mutex lock;
    static std::shared_ptr<PulseConnection> connection;
    const std::lock_guard guard(lock);
    if (!connection)
        connection = std::make_shared<PulseConnection>();
    return connection;
}

PulseConnection::PulseConnection()
    : m_loop(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_set_name(m_loop, "tavrin-sound");
    pa_threaded_mainloop_start(m_loop);
    const Lock lock(*this);
    connect();
}

PulseConnection::~PulseConnection()
{
    // No callback runs once the loop's thread has ended.
    pa_threaded_mainloop_stop(m_loop);
    dropContext();
    pa_threaded_mainloop_free(m_loop);
}

PulseConnection::State PulseConnection::state()
{
    {
        const std::lock_guard guard(m_stateLock);
        if (m_state.server != Server::absent)
            return m_state;
    }
    const Lock lock(*this);
    if (std::chrono::steady_clock::now() - m_lastAttempt >= reconnectPause)
        connect();
    const std::lock_guard guard(m_stateLock);
    return m_state;
}

bool PulseConnection::settle(std::chrono::milliseconds timeout)
{
    const auto answered = [this] {
        const std::lock_guard guard(m_stateLock);
        return m_state.server != Server::connecting;
    };
    {
        const Lock lock(*this);
        waitUntil(answered, timeout);
    }
    return state().server == Server::ready;
}

pa_context* PulseConnection::readyContext() const
{
    return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY ? m_context : nullptr;
}

void PulseConnection::connect()
{
    m_lastAttempt = std::chrono::steady_clock::now();
    publish([](State& state) { state = State {}; });
    // The client's configuration and cookie are read on the loop's thread too.
    pa_mainloop_api_once(
        pa_threaded_mainloop_get_api(m_loop),
        [](pa_mainloop_api*, void* data) { self<PulseConnection>(data)->makeContext(); }, this);
}

void PulseConnection::makeContext()
{
    dropContext();
    m_answered = 0;
    m_pendingChanges = 0;
    m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Tavrin");
    if (!m_context) {
        publish([](State& state) { state.server = Server::absent; });
        return;
    }
    pa_context_set_state_callback(
        m_context, [](pa_context*, void* data) { self<PulseConnection>(data)->stateChanged(); }, this);
    pa_context_set_subscribe_callback(
        m_context,
        [](pa_context*, pa_subscription_event_type_t event, uint32_t, void* data) {
            self<PulseConnection>(data)->changed(event);
        },
        this);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        publish([](State& state) { state.server = Server::absent; });
}

void PulseConnection::dropContext()
{
    if (!m_context)
        return;
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseConnection::stateChanged()
{
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (state == PA_CONTEXT_READY) {
        const auto facilities = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SOURCE
            | PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT);
        release(pa_context_subscribe(m_context, facilities, nullptr, nullptr));
        refreshServer();
        refreshRecordings();
    } else if (!PA_CONTEXT_IS_GOOD(state)) {
        publish([](State& state) { state = State {Server::absent, std::nullopt, std::nullopt, false}; });
    }
}

void PulseConnection::changed(unsigned event)
{
    switch (event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
    case PA_SUBSCRIPTION_EVENT_SERVER: refreshServer(); break;
    case PA_SUBSCRIPTION_EVENT_SOURCE: refreshSources(); break;
    case PA_SUBSCRIPTION_EVENT_SINK: refreshOutput(); break;
    case PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT: refreshRecordings(); break;
    default: break;
    }
}

void PulseConnection::refreshServer()
{
    const auto answer = [](pa_context*, const pa_server_info* info, void* data) {
        auto* connection = self<PulseConnection>(data);
        connection->m_defaultSource = info && info->default_source_name ? info->default_source_name : "";
        connection->m_defaultSink = info && info->default_sink_name ? info->default_sink_name : "";
        connection->refreshSources();
        connection->refreshOutput();
    };
    release(pa_context_get_server_info(m_context, answer, this));
}

void PulseConnection::refreshSources()
{
    const auto answer = [](pa_context*, const pa_source_info* info, int last, void* data) {
        auto* sources = self<Sources>(data);
        if (info && last == 0) {
            sources->all.push_back({info->name, info->index, info->monitor_of_sink != PA_INVALID_INDEX,
                ostrel::AudioFormat {int(info->sample_spec.rate), int(info->sample_spec.channels)}});
            return;
        }
        sources->connection->sourcesAnswered(*sources);
        delete sources;
    };
    auto* sources = new Sources {this, {}};
    if (pa_operation* operation = pa_context_get_source_info_list(m_context, answer, sources))
        pa_operation_unref(operation);
    else
        delete sources;
}

void PulseConnection::sourcesAnswered(const Sources& sources)
{
    // With no capture device the server makes an output's monitor the default input: that hears the
    // speakers, never the user.
    const auto isDefault
        = [this](const Sources::Source& source) { return source.name == m_defaultSource && !source.monitor; };
    const auto chosen = std::find_if(sources.all.begin(), sources.all.end(), isDefault);
    std::optional<Source> microphone;
    m_microphoneIndex.reset();
    if (chosen != sources.all.end()) {
        microphone = Source {chosen->name, chosen->format};
        m_microphoneIndex = chosen->index;
    }
    publish([&](State& state) { state.microphone = microphone; });
    publishInUse();
    answered(sourcesPart);
}

void PulseConnection::refreshOutput()
{
    if (m_defaultSink.isEmpty()) {
        outputAnswered(std::nullopt);
        return;
    }
    const auto answer = [](pa_context*, const pa_sink_info* info, int last, void* data) {
        auto* connection = self<PulseConnection>(data);
        if (info && last == 0)
            connection->outputAnswered(Output {info->name, info->volume, info->mute != 0,
                ostrel::AudioFormat {int(info->sample_spec.rate), int(info->sample_spec.channels)}});
        else if (last < 0)
            connection->outputAnswered(std::nullopt);
    };
    release(pa_context_get_sink_info_by_name(m_context, m_defaultSink.constData(), answer, this));
}

void PulseConnection::outputAnswered(const std::optional<Output>& output)
{
    // An answer that crossed a change still on its way would undo the change until the next one.
    if (m_pendingChanges == 0)
        publish([&](State& state) { state.output = output; });
    answered(outputPart);
}

void PulseConnection::refreshRecordings()
{
    const auto answer = [](pa_context*, const pa_source_output_info* info, int last, void* data) {
        auto* recordings = self<Recordings>(data);
        if (info && last == 0) {
            recordings->sources.push_back(info->source);
            return;
        }
        recordings->connection->m_recordings = std::move(recordings->sources);
        recordings->connection->publishInUse();
        delete recordings;
    };
    auto* recordings = new Recordings {this, {}};
    if (pa_operation* operation = pa_context_get_source_output_info_list(m_context, answer, recordings))
        pa_operation_unref(operation);
    else
        delete recordings;
}

void PulseConnection::publishInUse()
{
    const bool inUse = m_microphoneIndex
        && std::find(m_recordings.begin(), m_recordings.end(), *m_microphoneIndex) != m_recordings.end();
    publish([inUse](State& state) { state.microphoneInUseElsewhere = inUse; });
}

void PulseConnection::answered(unsigned part)
{
    m_answered |= part;
    if (m_answered == (sourcesPart | outputPart))
        publish([](State& state) {
            if (state.server == Server::connecting)
                state.server = Server::ready;
        });
}

bool PulseConnection::setOutputVolume(const pa_cvolume& volume)
{
    return changeOutput([&](Output& output) { output.volume = volume; },
        [&](const char* sink, Answered answered) {
            return pa_context_set_sink_volume_by_name(m_context, sink, &volume, answered, this);
        });
}

bool PulseConnection::setOutputMuted(bool muted)
{
    return changeOutput([&](Output& output) { output.muted = muted; },
        [&](const char* sink, Answered answered) {
            return pa_context_set_sink_mute_by_name(m_context, sink, muted ? 1 : 0, answered, this);
        });
}

bool PulseConnection::changeOutput(
    const std::function<void(Output&)>& shown, const std::function<pa_operation*(const char*, Answered)>& send)
{
    const Lock lock(*this);
    QByteArray sink;
    {
        const std::lock_guard guard(m_stateLock);
        if (!readyContext() || !m_state.output)
            return false;
        shown(*m_state.output);
        sink = m_state.output->name;
    }
    pa_operation* operation
        = send(sink.constData(), [](pa_context*, int, void* data) { self<PulseConnection>(data)->changeAnswered(); });
    if (!operation)
        return false;
    ++m_pendingChanges;
    pa_operation_unref(operation);
    return true;
}

void PulseConnection::changeAnswered()
{
    // The server's own word once every change has been answered, refused ones included.
    if (--m_pendingChanges == 0)
        refreshOutput();
}

pa_time_event* PulseConnection::startTimer(std::chrono::milliseconds delay, std::function<void()> fire)
{
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    timeval when {};
    pa_timeval_add(pa_gettimeofday(&when), pa_usec_t(std::chrono::microseconds(delay).count()));
    pa_time_event* timer = api->time_new(
        api, &when,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            // Its owner may free the timer from inside `fire`, which frees this copy's original.
            const std::function<void()> fire = self<Timer>(data)->fire;
            fire();
        },
        new Timer {std::move(fire)});
    api->time_set_destroy(timer, [](pa_mainloop_api*, pa_time_event*, void* data) { delete self<Timer>(data); });
    return timer;
}

void PulseConnection::freeTimer(pa_time_event* timer)
{
    if (timer)
        pa_threaded_mainloop_get_api(m_loop)->time_free(timer);
}

bool PulseConnection::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    // The loop's thread wakes the waiter at every change it makes, and once more at the deadline;
    // the lock is released while it waits.
    bool expired = false;
    pa_time_event* deadline = startTimer(timeout, [this, &expired] {
        expired = true;
        pa_threaded_mainloop_signal(m_loop, 0);
    });
    while (!done() && !expired)
        pa_threaded_mainloop_wait(m_loop);
    freeTimer(deadline);
    return done();
}

void PulseConnection::changedState()
{
    pa_threaded_mainloop_signal(m_loop, 0);
}

void PulseConnection::publish(const std::function<void(State&)>& change)
{
    {
        const std::lock_guard guard(m_stateLock);
        change(m_state);
    }
    changedState();
}

} // namespace platform
