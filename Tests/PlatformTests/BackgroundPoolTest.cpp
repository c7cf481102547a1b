// Our work that waits never holds up painting: the raster painter hands large fills to Qt's global
// thread pool and waits for them, so the background pool must be another one.
#include "Platform/BackgroundPool.h"

#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

namespace {

// A fill big enough that the painter splits it across the global pool and waits for the pieces.
void paintLargeFill()
{
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(20, 120, 200, 128));
    painter.drawEllipse(QRectF(10.5, 10.5, 1580, 1180));
}

// Occupies every thread `pool` may start with a task that waits until released.
class WaitingTasks {
public:
    explicit WaitingTasks(QThreadPool* pool)
        : m_count(pool->maxThreadCount())
    {
        for (int i = 0; i < m_count; ++i)
            pool->start([started = m_started, release = m_release] {
                started->release();
                release->acquire();
            });
        m_started->acquire(m_count);
    }
    ~WaitingTasks() { m_release->release(m_count); }

private:
    int m_count;
    std::shared_ptr<QSemaphore> m_started = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_release = std::make_shared<QSemaphore>();
};

// Whether a large fill is done within `limit` while every thread of `pool` waits.
bool paintsWhileWaiting(QThreadPool* pool, std::chrono::milliseconds limit)
{
    auto waiting = std::make_optional<WaitingTasks>(pool);
    auto painting = std::async(std::launch::async, paintLargeFill);
    const bool painted = painting.wait_for(limit) == std::future_status::ready;
    waiting.reset();
    return painted;
}

TEST(BackgroundPool, PaintingGoesOnWhileEveryBackgroundThreadWaits)
{
    using namespace std::chrono_literals;
    // What the pool guards against: with the global pool's threads all waiting, the fill stops.
    ASSERT_FALSE(paintsWhileWaiting(QThreadPool::globalInstance(), 300ms))
        << "the painter no longer hands this fill to the global pool";
    EXPECT_TRUE(paintsWhileWaiting(platform::backgroundPool(), 30s));
}

} // namespace
