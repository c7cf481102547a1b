#include "Platform/AccessibilityQueue.h"

#include "Platform/Accessibility.h"

namespace platform {

AccessibilityQueue::AccessibilityQueue(std::function<Accessibility&()> service)
    : m_service(std::move(service))
{
    m_thread.setObjectName(QStringLiteral("accessibility"));
    m_worker.moveToThread(&m_thread);
    m_thread.start();
    // The service connects and starts following the focus now, not at the first question.
    run([](Accessibility&) {});
}

AccessibilityQueue::~AccessibilityQueue()
{
    m_alive.reset();
    // Questions not begun are dropped; the one under way ends within its requests' time limits.
    m_closing = true;
    m_thread.quit();
    m_thread.wait();
}

void AccessibilityQueue::run(std::function<void(Accessibility&)> job)
{
    QMetaObject::invokeMethod(
        &m_worker,
        [this, job = std::move(job)] {
            if (!m_closing)
                job(m_service());
        },
        Qt::QueuedConnection);
}

} // namespace platform
