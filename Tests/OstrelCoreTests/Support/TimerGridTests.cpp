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

// A step that fires a little late or early still keeps to its grid; one held up longer has left it.
TEST(TimerGridTest, AStepKeepsToItsGridWithinAnEighthOfItsInterval)
{
    const struct {
        qint64 now;
        qint64 interval;
        bool onGrid;
    } cases[] = {
        {1000, 125, true},
        {1015, 125, true}, // late by an eighth
        {1016, 125, false},
        {985, 125, true}, // early by an eighth
        {984, 125, false},
        {1062, 125, false}, // half way between
        {994, 33, true}, // 4 ms either side of 990
        {995, 33, false},
        {986, 33, true},
        {985, 33, false},
        {1002, 10, true}, // never less than 2 ms either side
        {1003, 10, false},
        {998, 10, true},
        {997, 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onTimerGrid(c.now, c.interval), c.onGrid) << c.now << " every " << c.interval;
}
