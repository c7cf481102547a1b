// The main thread's longest stall while a flow runs: a heartbeat timer of 1 ms on the event loop
// and the greatest time between two of its beats, less the interval. What the user sees as a
// frozen panel is this figure; the goal is at most 16 ms (one frame).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace bench {

struct Stall {
    // Milliseconds the event loop could not turn, at the worst moment.
    double longestMs = 0;
    // Milliseconds from the start until the flow was done (or the limit).
    double totalMs = 0;
    bool finished = false;
};

// Starts `flow` from the event loop and turns the loop until `done` holds or `limitMs` pass.
inline Stall measureStall(const std::function<void()>& flow, const std::function<bool()>& done, int limitMs = 120000)
{
    constexpr int beatMs = 1;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(beatMs);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    beat.start();
    QTimer::singleShot(0, flow);
    bool finished = false;
    while (!(finished = done()) && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    beat.stop();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return {std::max(0.0, double(longest) / 1e6 - beatMs), double(clock.nsecsElapsed()) / 1e6, finished};
}

} // namespace bench
