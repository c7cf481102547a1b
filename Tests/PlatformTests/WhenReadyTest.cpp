// Results of background work reach the main thread once, from its event loop, and only while the
// object that asked is still there.
#include "Platform/WhenReady.h"

#include "Support/EventLoop.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads again from its own result handler, replacing the future it was handed: the shape of a
// reader that follows a changing value.
struct Rereader : QObject {
    QThreadPool pool;
    QFuture<int> reading;
    int handled = 0;
    int wanted = 0;

    void read()
    {
        reading = QtConcurrent::run(&pool, [n = handled] { return n; });
        platform::whenReady(reading, this, [this](int n) {
            EXPECT_EQ(n, handled);
            if (++handled < wanted)
                read();
        });
    }
};

TEST(WhenReady, AHandlerThatStartsTheNextReadingGetsEachResultOnce)
{
    Rereader reader;
    reader.pool.setMaxThreadCount(1);
    reader.wanted = 3000;
    reader.read();
    EXPECT_TRUE(waitUntil([&] { return reader.handled == reader.wanted; }, 60000)) << reader.handled;
    reader.pool.waitForDone();
}

TEST(WhenReady, WorkDoneBeforeHandIsHandedOnFromTheEventLoop)
{
    QObject context;
    bool handled = false;
    const QFuture<void> ran = platform::whenReady(QtFuture::makeReadyFuture(7), &context, [&](int value) {
        EXPECT_EQ(value, 7);
        handled = true;
    });
    EXPECT_FALSE(handled);
    EXPECT_TRUE(waitUntil([&] { return ran.isFinished(); }, 5000));
    EXPECT_TRUE(handled);
}

TEST(WhenReady, NothingIsHandedToAnObjectThatWentOrForWorkThatFailed)
{
    bool handled = false;
    auto context = std::make_unique<QObject>();
    const QFuture<void> gone
        = platform::whenReady(QtFuture::makeReadyFuture(1), context.get(), [&](int) { handled = true; });
    context.reset();
    QObject living;
    const QFuture<void> failed
        = platform::whenReady(QtConcurrent::run([]() -> int { throw std::runtime_error("no answer"); }), &living,
            [&](int) { handled = true; });
    EXPECT_TRUE(waitUntil([&] { return gone.isFinished() && failed.isFinished(); }, 5000));
    EXPECT_FALSE(handled);
}

} // namespace
