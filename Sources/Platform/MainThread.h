#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <memory>

namespace platform {

// Runs `work` on the main thread's next turn, unless `owner` has expired by then. Safe from any
// thread: the owner is checked where it is destroyed, on the main thread.
template <typename Owner, typename Work>
void onMainThread(const std::weak_ptr<Owner>& owner, Work work)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [owner, work = std::move(work)]() mutable {
            if (!owner.expired())
                work();
        },
        Qt::QueuedConnection);
}

// The same, `milliseconds` later.
template <typename Owner, typename Work>
void onMainThreadAfter(int milliseconds, const std::weak_ptr<Owner>& owner, Work work)
{
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), [owner, work = std::move(work)]() mutable {
        if (!owner.expired())
            work();
    });
}

} // namespace platform
