#include "ResponsivenessTests/Heartbeat.h"

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QThread>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

Heartbeat::Heartbeat()
    // The UI thread's own line: its time on a processor and its time waiting for one, in ns.
    : m_schedulerStatistics(open(
        QByteArray("/proc/self/task/" + QByteArray::number(gettid()) + "/schedstat").constData(), O_RDONLY | O_CLOEXEC))
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
    m_clock.start();
    m_timer.start();
}

Heartbeat::~Heartbeat()
{
    if (m_schedulerStatistics >= 0)
        close(m_schedulerStatistics);
}

void Heartbeat::restart()
{
    m_lastNs = m_clock.nsecsElapsed();
    m_last = scheduled();
    m_longestNs = 0;
    m_longestRanNs = 0;
    m_nestedSinceNs = -1;
}

Heartbeat::Scheduled Heartbeat::scheduled() const
{
    char line[128] = {};
    if (m_schedulerStatistics < 0 || pread(m_schedulerStatistics, line, sizeof line - 1, 0) <= 0)
        return {};
    const QList<QByteArray> fields = QByteArray(line).trimmed().split(' ');
    return fields.size() >= 2 ? Scheduled {fields[0].toLongLong(), fields[1].toLongLong()} : Scheduled {};
}

void Heartbeat::beat()
{
    m_sampler.beat();
    const qint64 now = m_clock.nsecsElapsed();
    const Scheduled current = scheduled();
    qint64 stall = now - m_lastNs - (current.waitedNs - m_last.waitedNs) - qint64(intervalMs) * 1'000'000;
    qint64 ran = current.ranNs - m_last.ranNs;
    if (QThread::currentThread()->loopLevel() > m_harnessLoops) {
        if (m_nestedSinceNs < 0) {
            m_nestedSinceNs = m_lastNs;
            m_nestedSince = m_last;
        }
        const qint64 nested = now - m_nestedSinceNs - (current.waitedNs - m_nestedSince.waitedNs);
        if (nested > stall) {
            stall = nested;
            ran = current.ranNs - m_nestedSince.ranNs;
        }
    } else {
        m_nestedSinceNs = -1;
    }
    m_sampler.measured(double(stall) / 1e6, m_nestedSinceNs >= 0);
    if (stall > m_longestNs) {
        m_longestNs = stall;
        m_longestRanNs = ran;
    }
    m_lastNs = now;
    m_last = current;
}

void Heartbeat::settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    ++m_harnessLoops;
    loop.exec();
    --m_harnessLoops;
}
