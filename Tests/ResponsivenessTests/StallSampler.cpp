#include "ResponsivenessTests/StallSampler.h"

#include <QByteArray>

#include <chrono>
#include <csignal>
#include <cstdio>

#include <execinfo.h>
#include <unistd.h>

namespace {

// The signal handler's view of the sampler: there is one UI thread.
std::atomic<qint64> lastBeatNs {0};

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void writeStack(const char* heading, qint64 ms)
{
    char line[96];
    const int length = std::snprintf(line, sizeof line, "=== %s %lld ms\n", heading, static_cast<long long>(ms));
    if (length > 0 && write(STDERR_FILENO, line, size_t(length)) < 0)
        return;
    void* frames[96];
    backtrace_symbols_fd(frames, backtrace(frames, 96), STDERR_FILENO);
}

void onSample(int)
{
    writeStack("stall sample, beat late by", (steadyNs() - lastBeatNs.load()) / 1'000'000);
}

} // namespace

StallSampler::StallSampler()
    : m_thresholdNs(qEnvironmentVariableIntValue("TAVRIN_STALL_STACKS") * qint64(1'000'000))
    , m_writesTimes(qEnvironmentVariableIsSet("TAVRIN_STALL_TIMES"))
{
    if (m_thresholdNs <= 0)
        return;
    // The first walk of a stack loads the unwinder, which a signal handler must not.
    void* frame[1];
    backtrace(frame, 1);
    m_uiThread = pthread_self();
    lastBeatNs = steadyNs();
    std::signal(SIGPROF, &onSample);
    m_watcher = std::thread([this] { watch(); });
}

StallSampler::~StallSampler()
{
    if (!m_watcher.joinable())
        return;
    m_stopping = true;
    m_watcher.join();
    std::signal(SIGPROF, SIG_DFL);
}

void StallSampler::beat()
{
    if (m_thresholdNs > 0)
        lastBeatNs = steadyNs();
}

void StallSampler::watch()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        if (steadyNs() - lastBeatNs.load() > m_thresholdNs)
            pthread_kill(m_uiThread, SIGPROF);
    }
}

void StallSampler::measured(double ms, bool nested) const
{
    if (m_writesTimes && ms > 8)
        std::fprintf(stderr, "=== stall of %.1f ms ended at %.6f s\n", ms, double(steadyNs()) / 1e9);
    if (m_thresholdNs <= 0 || ms * 1'000'000 <= double(m_thresholdNs))
        return;
    if (nested)
        writeStack("nested event loop, stall ends after", qint64(ms));
    else
        std::fprintf(stderr, "=== stall ends after %.1f ms\n", ms);
}
