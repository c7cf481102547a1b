#include "ResponsivenessTests/Heartbeat.h"

#include <QEventLoop>
#include <QThread>

#include <algorithm>

Heartbeat::Heartbeat()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    m_clock.start();
    m_timer.start();
}

void Heartbeat::restart()
{
    m_lastNs = m_clock.nsecsElapsed();
    m_longestNs = 0;
    m_nestedSinceNs = -1;
}

void Heartbeat::beat()
{
    const qint64 now = m_clock.nsecsElapsed();
    qint64 stall = now - m_lastNs - qint64(intervalMs) * 1'000'000;
    if (QThread::currentThread()->loopLevel() > m_harnessLoops) {
        if (m_nestedSinceNs < 0)
            m_nestedSinceNs = m_lastNs;
        stall = std::max(stall, now - m_nestedSinceNs);
    } else {
        m_nestedSinceNs = -1;
    }
    m_longestNs = std::max(m_longestNs, stall);
    m_lastNs = now;
}

void Heartbeat::settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    ++m_harnessLoops;
    loop.exec();
    --m_harnessLoops;
}
