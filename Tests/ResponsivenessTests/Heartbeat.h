#pragma once

#include "ResponsivenessTests/StallSampler.h"

#include <QElapsedTimer>
#include <QTimer>

// A timer on the UI thread that beats every few milliseconds and keeps the longest the thread was
// kept from its own work since the last restart: a beat that came late, or a stretch of beats that
// ran inside an event loop nested below the harness's own (a call waiting for an answer while the
// user's input waits behind it). The time the thread only waited for a processor, as on a loaded
// machine, is not counted: the kernel's scheduler statistics tell it apart.
class Heartbeat {
public:
    static constexpr int intervalMs = 2;

    Heartbeat();
    ~Heartbeat();
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

    void restart();
    double longestStallMs() const { return double(m_longestNs) / 1e6; }
    // How much of the longest stall the thread spent on a processor: the rest it waited, on a
    // peer, a lock or its helpers.
    double longestStallRanMs() const { return double(m_longestRanNs) / 1e6; }

    // Runs the event loop for `ms`, as the harness's own loop.
    void settle(int ms);

private:
    // How long the UI thread has run on a processor, and waited for one, since it started.
    struct Scheduled {
        qint64 ranNs = 0;
        qint64 waitedNs = 0;
    };

    void beat();
    Scheduled scheduled() const;

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_schedulerStatistics = -1;
    qint64 m_lastNs = 0;
    Scheduled m_last;
    qint64 m_longestNs = 0;
    qint64 m_longestRanNs = 0;
    // Since when beats have run in a loop nested below the harness's, and the thread's times then.
    qint64 m_nestedSinceNs = -1;
    Scheduled m_nestedSince;
    int m_harnessLoops = 0;
    StallSampler m_sampler;
};
