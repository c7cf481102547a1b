#include "Platform/Linux/PulseSystemAudioTap.h"

#include "Platform/Linux/PulseAudioInput.h"
#include "Platform/TrackWriter.h"

#include <QDeadlineTimer>
#include <QThread>

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <functional>

#include <unistd.h>

namespace platform {

namespace {

constexpr int tapAnswerTimeoutMs = 2000;

// One short-lived connection that runs its own loop until a query is answered.
class PulseQuery {
public:
    PulseQuery()
        : m_loop(pa_mainloop_new())
    {
        m_context = pa_context_new(pa_mainloop_get_api(m_loop), "Tavrin");
        if (m_context && pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
            m_ready = runUntil([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; });
    }
    ~PulseQuery()
    {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_mainloop_free(m_loop);
    }
    PulseQuery(const PulseQuery&) = delete;
    PulseQuery& operator=(const PulseQuery&) = delete;

    bool isReady() const { return m_ready; }
    pa_context* context() const { return m_context; }

    // Iterates the loop until `done` holds, the connection fails or the time is up.
    bool runUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(tapAnswerTimeoutMs);
        while (!done()) {
            if (deadline.hasExpired() || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
                return false;
            // Never blocks, so the time limit holds even when the server stays silent.
            if (pa_mainloop_iterate(m_loop, 0, nullptr) == 0)
                QThread::msleep(2);
        }
        return true;
    }

    // Runs an operation to its end; false when it could not be made or answered.
    bool finish(pa_operation* operation, const bool& done)
    {
        if (!operation)
            return false;
        const bool answered = runUntil([&done] { return done; });
        if (!answered)
            pa_operation_cancel(operation);
        pa_operation_unref(operation);
        return answered;
    }

private:
    pa_mainloop* m_loop;
    pa_context* m_context = nullptr;
    bool m_ready = false;
};

} // namespace

PulseSystemAudioTap::PulseSystemAudioTap() = default;

PulseSystemAudioTap::~PulseSystemAudioTap()
{
    stop();
}

void PulseSystemAudioTap::start(std::shared_ptr<TrackWriter> writer)
{
    const std::lock_guard guard(m_lock);
    stop();
    auto input = std::make_unique<PulseAudioInput>("@DEFAULT_MONITOR@", "Call audio");
    const std::optional<ostrel::AudioFormat> format = input->format();
    if (!format)
        throw Failure(QStringLiteral("device"), QStringLiteral("no output to listen to"));
    if (!format->isUsable())
        throw Failure(QStringLiteral("format"),
            QStringLiteral("%1 Hz, %2 channels").arg(format->sampleRate).arg(format->channels));
    const auto error = input->start(*format, [writer](const ostrel::AudioBuffer& buffer) { writer->write(buffer); });
    if (error)
        throw Failure(QStringLiteral("start"), *error);
    m_input = std::move(input);
}

void PulseSystemAudioTap::stop()
{
    const std::lock_guard guard(m_lock);
    // Stopping waits for libpulse's thread, so no buffer reaches the writer afterwards.
    m_input.reset();
}

bool PulseSystemAudioTap::microphoneInUseElsewhere()
{
    PulseQuery query;
    if (!query.isReady())
        return false;
    struct Answer {
        bool done = false;
        QByteArray defaultSource;
        uint32_t source = PA_INVALID_INDEX;
        bool inUse = false;
    } answer;
    const auto server = [](pa_context*, const pa_server_info* info, void* data) {
        auto* answer = static_cast<Answer*>(data);
        if (info && info->default_source_name)
            answer->defaultSource = info->default_source_name;
        answer->done = true;
    };
    if (!query.finish(pa_context_get_server_info(query.context(), server, &answer), answer.done)
        || answer.defaultSource.isEmpty())
        return false;
    answer.done = false;
    const auto source = [](pa_context*, const pa_source_info* info, int last, void* data) {
        auto* answer = static_cast<Answer*>(data);
        if (last != 0)
            answer->done = true;
        else if (info)
            answer->source = info->index;
    };
    if (!query.finish(
            pa_context_get_source_info_by_name(query.context(), answer.defaultSource.constData(), source, &answer),
            answer.done)
        || answer.source == PA_INVALID_INDEX)
        return false;
    answer.done = false;
    const auto outputs = [](pa_context*, const pa_source_output_info* info, int last, void* data) {
        auto* answer = static_cast<Answer*>(data);
        if (last != 0) {
            answer->done = true;
            return;
        }
        if (!info || info->source != answer->source)
            return;
        const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
        if (!pid || QByteArray(pid).toLongLong() != qint64(getpid()))
            answer->inUse = true;
    };
    return query.finish(pa_context_get_source_output_info_list(query.context(), outputs, &answer), answer.done)
        && answer.inUse;
}

} // namespace platform
