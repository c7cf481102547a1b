// The main thread's longest stall while a flow runs: a heartbeat timer of 1 ms on the event loop
// and the greatest time between two of its beats, less the interval. What the user sees as a
// frozen panel is this figure; the goal is at most 16 ms (one frame). On a busy machine the wall
// time also holds the time other processes had the processor, so the main thread's own processor
// time in its longest gap is kept too: a stall spent waiting on a disk or another process shows
// in the first figure alone.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

#include <ctime>

namespace bench {

struct Stall {
    // Milliseconds the event loop could not turn, at the worst moment.
    double longestMs = 0;
    // The most processor time the main thread spent between two beats, in milliseconds.
    double longestCpuMs = 0;
    // Milliseconds from the start until the flow was done (or the limit).
    double totalMs = 0;
    bool finished = false;
};

// The processor time the calling thread has spent.
inline qint64 threadCpuNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Starts `flow` from the event loop and turns the loop until `done` holds or `limitMs` pass.
inline Stall measureStall(const std::function<void()>& flow, const std::function<bool()>& done, int limitMs = 120000)
{
    constexpr int beatMs = 1;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    qint64 lastCpu = threadCpuNanoseconds();
    qint64 longestCpu = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(beatMs);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNanoseconds();
        longest = std::max(longest, now - last);
        longestCpu = std::max(longestCpu, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
    });
    beat.start();
    QTimer::singleShot(0, flow);
    bool finished = false;
    while (!(finished = done()) && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    beat.stop();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    longestCpu = std::max(longestCpu, threadCpuNanoseconds() - lastCpu);
    return {std::max(0.0, double(longest) / 1e6 - beatMs), double(longestCpu) / 1e6, double(clock.nsecsElapsed()) / 1e6,
        finished};
}

} // namespace bench
