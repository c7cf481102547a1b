#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <type_traits>

namespace ostrel {

// Runs writes one at a time, in the order they are queued, on a thread of its own, so that the
// thread that asks for them never waits for the store's writer lock. A read on another thread
// that must see the writes queued before it was asked for waits for them first (barrier()).
class WriteQueue {
public:
    explicit WriteQueue(const QString& name);
    // Waits for every queued write.
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    // Queues `write` after every write queued before it; the future holds what it returned. A
    // write logs its own failures: it must not throw.
    template <typename Write>
    QFuture<std::invoke_result_t<Write&>> run(Write write)
    {
        using Result = std::invoke_result_t<Write&>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        // Numbered and started under the lock, so that the numbers follow the queue's order.
        std::lock_guard lock(m_lock);
        const quint64 number = ++m_queued;
        m_thread.start([this, number, promise, write = std::move(write)]() mutable {
            if constexpr (std::is_void_v<Result>)
                write();
            else
                promise->addResult(write());
            promise->finish();
            ran(number);
        });
        return future;
    }

    // Waits, on a reader's thread, for the writes queued until this call: what a read calls
    // first to see them. The queue must outlive it.
    class Barrier {
    public:
        void wait() const { m_queue->waitFor(m_count); }

    private:
        friend class WriteQueue;
        Barrier(const WriteQueue* queue, quint64 count)
            : m_queue(queue)
            , m_count(count)
        {
        }
        const WriteQueue* m_queue;
        quint64 m_count;
    };
    Barrier barrier() const;

    // Blocks until every write queued so far has run.
    void drain() const { barrier().wait(); }

private:
    void ran(quint64 number);
    void waitFor(quint64 count) const;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_ranChanged;
    // Writes are numbered from 1 as they are queued; those up to `m_ran` have run.
    quint64 m_queued = 0;
    quint64 m_ran = 0;
    QThreadPool m_thread;
};

} // namespace ostrel
