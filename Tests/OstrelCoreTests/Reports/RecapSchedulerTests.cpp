#include "../Dictation/QStringPrinter.h"

#include "OstrelCore/Services/RecapScheduler.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ostrel;
using namespace Qt::StringLiterals;

TEST(RecapSchedulerTest, ShouldShow)
{
    const LocalDay today(u"2024-06-03"_s);
    const LocalDay yesterday(u"2024-06-02"_s);
    const struct {
        int minute;
        std::optional<LocalDay> lastShown;
        double worked;
        double idle;
        bool enabled;
        bool shows;
        const char* why;
    } cases[] = {
        {1080, std::nullopt, 1800, 0, true, true, "at the recap minute, enough work, at the computer"},
        {1079, std::nullopt, 1800, 0, true, false, "one minute early"},
        {1439, yesterday, 7200, 59.9, true, true, "shown yesterday"},
        {1200, today, 7200, 0, true, false, "already shown today"},
        {1200, std::nullopt, 1799.9, 0, true, false, "not quite enough work"},
        {1200, std::nullopt, 1800, 60, true, false, "idle for a minute"},
        {1200, std::nullopt, 7200, 0, false, false, "switched off"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecapScheduler::shouldShow(c.minute, 1080, today, c.lastShown, c.worked, c.idle, c.enabled), c.shows)
            << c.why;
}

TEST(RecapSchedulerTest, CompactDurations)
{
    const std::pair<double, const char*> cases[] = {{0, "0m"}, {59, "0m"}, {60, "1m"}, {3599, "59m"}, {3599.99, "59m"},
        {3600, "1h"}, {3659, "1h"}, {3660, "1h 1m"}, {7230, "2h"}, {86399, "23h 59m"}, {360000, "100h"},
        {-30, "0m"}, {std::numeric_limits<double>::quiet_NaN(), "0m"}, {std::numeric_limits<double>::infinity(), "0m"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RecapScheduler::compact(seconds), QString::fromLatin1(text)) << seconds;
}
