#pragma once

#include "Platform/ProcessSignals.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QThread>

#include <unistd.h>

namespace platform {

// Records the signals, which may be sent from any thread; `foreign` are other users' processes,
// refused like this process and pid 1.
class FakeProcessSignals final : public ProcessSignals {
public:
    std::vector<pid_t> terminate(const std::vector<pid_t>& processes) override
    {
        return record(processes, m_terminated);
    }
    std::vector<pid_t> kill(const std::vector<pid_t>& processes) override { return record(processes, m_killed); }

    QList<pid_t> terminated() const
    {
        const QMutexLocker lock(&m_lock);
        return m_terminated;
    }
    QList<pid_t> killed() const
    {
        const QMutexLocker lock(&m_lock);
        return m_killed;
    }

    // The thread the last signal was sent from.
    QThread* senderThread() const
    {
        const QMutexLocker lock(&m_lock);
        return m_senderThread;
    }

    // Set before any signal is sent.
    QSet<pid_t> foreign;

private:
    std::vector<pid_t> record(const std::vector<pid_t>& processes, QList<pid_t>& into)
    {
        const QMutexLocker lock(&m_lock);
        m_senderThread = QThread::currentThread();
        std::vector<pid_t> sent;
        for (const pid_t pid : processes) {
            if (pid > 1 && pid != getpid() && !foreign.contains(pid)) {
                into << pid;
                sent.push_back(pid);
            }
        }
        return sent;
    }

    mutable QMutex m_lock;
    QList<pid_t> m_terminated;
    QList<pid_t> m_killed;
    QThread* m_senderThread = nullptr;
};

} // namespace platform
