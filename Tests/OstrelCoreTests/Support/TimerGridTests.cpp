#include "OstrelCore/Support/TimerGrid.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(TimerGridTest, TheNextGridPointIsAtLeastHalfAnIntervalAway)
{
    const struct {
        qint64 now;
        qint64 interval;
        qint64 wait;
    } cases[] = {
        {1000, 125, 125}, // on the grid: the next point
        {1001, 125, 124},
        {1062, 125, 63},
        {1063, 125, 187}, // too close: the point after
        {999, 125, 126},
        {1050, 100, 50}, // exactly half an interval away still counts
        {1051, 100, 149},
        {0, 33, 33},
        {1000, 33, 23},
        {59'999, 1000, 1001},
    };
    for (const auto& c : cases) {
        const qint64 wait = msUntilGridPoint(c.now, c.interval);
        EXPECT_EQ(wait, c.wait) << c.now << " every " << c.interval;
        EXPECT_EQ((c.now + wait) % c.interval, 0) << c.now << " every " << c.interval;
    }
}
