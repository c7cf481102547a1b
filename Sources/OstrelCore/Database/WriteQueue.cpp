#include "OstrelCore/Database/WriteQueue.h"

namespace ostrel {

WriteQueue::WriteQueue(const QString& name)
{
    m_thread.setMaxThreadCount(1);
    m_thread.setObjectName(name);
}

WriteQueue::~WriteQueue()
{
    m_thread.waitForDone();
}

WriteQueue::Barrier WriteQueue::barrier() const
{
    std::lock_guard lock(m_lock);
    return Barrier(this, m_queued);
}

void WriteQueue::ran(quint64 number)
{
    {
        std::lock_guard lock(m_lock);
        // One thread runs the writes in order, so the numbers that ran are always 1 to `number`.
        m_ran = number;
    }
    m_ranChanged.notify_all();
}

void WriteQueue::waitFor(quint64 count) const
{
    std::unique_lock lock(m_lock);
    m_ranChanged.wait(lock, [&] { return m_ran >= count; });
}

} // namespace ostrel
