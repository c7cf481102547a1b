#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>

#include <pthread.h>

// Where the UI thread is while it is kept from its heartbeat. With TAVRIN_STALL_STACKS set to a
// number of milliseconds, a thread of its own interrupts the UI thread every few milliseconds once
// a beat is that late, and the UI thread writes its stack to standard error; each stall over that
// length then ends with a line giving its measure, so the stacks above it are what it spent its
// time on (addr2line resolves the harness's own offsets). A stall in a nested event loop is not a
// late beat: its stack is written where it ends, inside the loop. Unset, nothing runs.
// With TAVRIN_STALL_TIMES set, each stall over 8 ms writes its measure and when it ended on the
// monotonic clock, to be lined up with a profile recorded on that clock (perf record -k
// CLOCK_MONOTONIC), without the interruptions of the stacks.
class StallSampler {
public:
    // On the UI thread.
    StallSampler();
    ~StallSampler();
    StallSampler(const StallSampler&) = delete;
    StallSampler& operator=(const StallSampler&) = delete;

    // The UI thread's heartbeat beat.
    void beat();
    // The beat measured a stall of `ms`, `nested` when spent in a nested event loop.
    void measured(double ms, bool nested) const;

private:
    void watch();

    qint64 m_thresholdNs = 0;
    bool m_writesTimes = false;
    pthread_t m_uiThread {};
    std::atomic<bool> m_stopping {false};
    std::thread m_watcher;
};
