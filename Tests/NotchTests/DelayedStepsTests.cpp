// The hand-moved delays the notch's state machine is tested with.
#include "OstrelCore/Support/DelayedSteps.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace ostrel;

TEST(ManualDelayedSteps, RunsDueStepsInTimeOrderIncludingThoseTheyScheduleAndSkipsCancelledOnes)
{
    ManualDelayedSteps steps;
    QStringList ran;
    (void)steps.after(0.4, [&] { ran << "b"; });
    DelayedSteps::Handle cancelled = steps.after(0.2, [&] { ran << "never"; });
    (void)steps.after(0.1, [&] {
        ran << "a";
        (void)steps.after(0.2, [&] { ran << "a+0.2"; });
    });
    cancelled.cancel();
    EXPECT_FALSE(cancelled.isPending());
    steps.advance(0.35);
    EXPECT_EQ(ran, QStringList({"a", "a+0.2"}));
    steps.advance(0.1);
    EXPECT_EQ(ran, QStringList({"a", "a+0.2", "b"}));
    EXPECT_EQ(steps.pendingCount(), 0);
}
