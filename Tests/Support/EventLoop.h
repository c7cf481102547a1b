#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

// Runs the event loop until `done` holds or the time is up; answers whether it holds.
// Header-only, so every test area can use it without linking anything more.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Keeps the event loop turning for `ms`, so late events get their chance to arrive.
inline void runFor(int ms)
{
    waitUntil([] { return false; }, ms);
}

// Runs the event loop until `future` has finished, its continuations on this thread included;
// answers whether it did in time.
template <typename T>
bool waitFor(const QFuture<T>& future, int timeoutMs = 10000)
{
    return waitUntil([&] { return future.isFinished(); }, timeoutMs);
}
