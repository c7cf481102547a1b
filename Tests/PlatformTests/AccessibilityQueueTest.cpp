// Questions to the accessibility service run beside the event loop, one after another, and answer
// on its thread in the order asked, whatever the other application takes.
#include "Support/EventLoop.h"

#include "Platform/AccessibilityQueue.h"
#include "Platform/Testing/FakeAccessibility.h"

#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using platform::Accessibility;
using platform::AccessibleElement;

namespace {

// An application that holds every question about its focus until the test lets it go.
class HeldApplication final : public platform::FakeAccessibility {
public:
    std::optional<AccessibleElement> focusedElement() override
    {
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        asked.release();
        // Bounded, so a question wrongly asked on the main thread fails the test instead of hanging it.
        (void)letGo.tryAcquire(1, 30000);
        return FakeAccessibility::focusedElement();
    }

    QSemaphore asked;
    QSemaphore letGo;
    std::atomic<bool> onMainThread {true};
};

bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

TEST(AccessibilityQueue, AHeldQuestionLeavesTheEventLoopRunningAndAnswersComeInOrder)
{
    HeldApplication application;
    application.setFocused(application.add(QStringLiteral("/field"), {}));
    platform::AccessibilityQueue queue([&]() -> Accessibility& { return application; });
    QStringList answers;
    bool answeredOnMainThread = true;
    queue.ask([](Accessibility& service) { return service.focusedElement().has_value(); },
        [&](bool focused) {
            answers << (focused ? QStringLiteral("focused") : QStringLiteral("none"));
            answeredOnMainThread = answeredOnMainThread && onMainThread();
        });
    queue.ask([](Accessibility& service) { return service.isAvailable(); },
        [&](bool available) {
            answers << (available ? QStringLiteral("available") : QStringLiteral("unavailable"));
            answeredOnMainThread = answeredOnMainThread && onMainThread();
        });

    ASSERT_TRUE(application.asked.tryAcquire(1, 10000));
    EXPECT_FALSE(application.onMainThread);
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    EXPECT_TRUE(waitUntil([&] { return ticked; })) << "the loop turns while the application holds the question";
    EXPECT_TRUE(answers.isEmpty()) << "the second question waits for the first";

    application.letGo.release();
    ASSERT_TRUE(waitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (QStringList {"focused", "available"}));
    EXPECT_TRUE(answeredOnMainThread);
}

TEST(AccessibilityQueue, AnswersStillOnTheirWayWhenTheQueueGoesAreDropped)
{
    HeldApplication application;
    bool answered = false;
    std::optional<std::thread> answering;
    {
        platform::AccessibilityQueue queue([&]() -> Accessibility& { return application; });
        queue.ask([](Accessibility& service) { return service.focusedElement().has_value(); },
            [&](bool) { answered = true; });
        queue.ask([](Accessibility& service) { return service.focusedElement().has_value(); },
            [&](bool) { answered = true; });
        ASSERT_TRUE(application.asked.tryAcquire(1, 10000));
        // The application answers once the queue is going, which waits for the question under way
        // and asks none after it.
        answering.emplace([&] {
            QThread::msleep(100);
            application.letGo.release(2);
        });
    }
    answering->join();
    runFor(50);
    EXPECT_FALSE(answered);
    EXPECT_EQ(application.asked.available(), 0) << "the second question was never asked";
}

} // namespace
