#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace testsupport {

// A heartbeat on this thread's event loop: a timer due every millisecond notes the longest time
// the loop went without turning while the object lives, less the beat itself. Whatever holds the
// loop (a call that waits on another process, a long computation) shows as that long a stall.
class LongestStall {
public:
    LongestStall()
    {
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(1);
        QObject::connect(
            &m_beat, &QTimer::timeout, [this] { m_longest = std::max(m_longest, m_sinceLast.restart() - 1); });
        restart();
    }

    // Forgets the stalls so far.
    void restart()
    {
        m_longest = 0;
        m_sinceLast.start();
        m_beat.start();
    }
    // The longest stall so far, including the one under way, in milliseconds.
    qint64 milliseconds() const { return std::max(m_longest, m_sinceLast.elapsed() - 1); }

private:
    QTimer m_beat;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};

} // namespace testsupport
