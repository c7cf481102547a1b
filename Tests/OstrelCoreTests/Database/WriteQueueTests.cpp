#include "OstrelCore/Database/WriteQueue.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <vector>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

// Writes queued from one thread run one at a time, in that order, on a thread that is not the
// caller's; each one's future holds what it returned.
TEST(WriteQueueTest, WritesRunInTheOrderQueuedOffTheCallersThread)
{
    std::mutex lock;
    std::vector<int> ran;
    std::vector<QThread*> threads;
    QList<QFuture<int>> results;
    {
        WriteQueue queue(u"Writes"_s);
        for (int i = 0; i < 200; ++i) {
            results.append(queue.run([&, i] {
                std::lock_guard guard(lock);
                ran.push_back(i);
                threads.push_back(QThread::currentThread());
                return i * 2;
            }));
        }
        queue.drain();
        ASSERT_EQ(ran.size(), 200u) << "drain() returned before every write ran";
    }
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(ran[size_t(i)], i);
        EXPECT_NE(threads[size_t(i)], QThread::currentThread());
        EXPECT_EQ(results[i].result(), i * 2);
    }
}

// A barrier waits for the writes queued before it was taken, and for none queued after: a read
// sees what was asked of the store before it, and a write held up later does not hold it.
TEST(WriteQueueTest, ABarrierWaitsForTheWritesQueuedBeforeItOnly)
{
    WriteQueue queue(u"Writes"_s);
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::atomic<bool> blockedWriteRan = false;

    const WriteQueue::Barrier beforeIt = queue.barrier();
    queue.run([&] {
        opened.wait();
        blockedWriteRan = true;
    });
    const WriteQueue::Barrier afterIt = queue.barrier();

    // Nothing was queued before the first barrier: it does not wait for the write held up.
    beforeIt.wait();
    EXPECT_FALSE(blockedWriteRan);

    std::future<bool> reader = std::async(std::launch::async, [&] {
        afterIt.wait();
        return blockedWriteRan.load();
    });
    EXPECT_EQ(reader.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
        << "the reader went on before the write queued ahead of it ran";
    gate.set_value();
    EXPECT_TRUE(reader.get());
}

} // namespace
