#include "Support/QStringPrinter.h"

#include "OstrelCore/Notch/LevelRules.h"

#include <limits>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {

TEST(LevelRules, stepsBySixteenthsOrSixtyFourthsFromTheNearestStep)
{
    const struct {
        double level;
        bool up;
        bool fine;
        double next;
    } cases[] = {
        {0.5, true, false, 9.0 / 16},
        {0.5, false, false, 7.0 / 16},
        {0.52, true, false, 9.0 / 16}, // off the grid: from the nearest step
        {0.5, true, true, 33.0 / 64},
        {1.0, true, false, 1.0}, // clamped
        {0.0, false, false, 0.0},
        {0.02, false, false, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(LevelRules::stepped(c.level, c.up, c.fine), c.next)
            << c.level << " up " << c.up << " fine " << c.fine;
}

TEST(LevelRules, showsTheLevelAsAWholePercentageRoundedHalfAwayFromZero)
{
    const struct {
        double level;
        int percent;
    } cases[] = {{0.125, 13}, {0.004, 0}, {0.005, 1}, {0.4, 40}, {1.0, 100}, {0.0, 0}, {0.994, 99}, {0.995, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelRules::percent(c.level), c.percent) << c.level;
    EXPECT_EQ(LevelRules::spokenValue(0.4), QStringLiteral("40 percent"));
}

TEST(LevelRules, fillsTheBarToTheLevelWithASixPointMinimumAboveZero)
{
    EXPECT_DOUBLE_EQ(LevelRules::fillWidth(200, 0), 0);
    EXPECT_DOUBLE_EQ(LevelRules::fillWidth(200, 0.004), 6);
    EXPECT_DOUBLE_EQ(LevelRules::fillWidth(200, 0.5), 100);
    EXPECT_DOUBLE_EQ(LevelRules::fillWidth(200, 1), 200);
}

TEST(LevelRules, showsAReadingPastEitherEndAsThatEndAndNoNumberAsEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double level;
        double fill;
        int percent;
        const char* volume;
        const char* brightness;
    } cases[] = {
        {1.5, 200, 100, "speaker.wave.3.fill", "sun.max.fill"},
        {-0.2, 0, 0, "speaker.slash.fill", "sun.min.fill"},
        {nan, 0, 0, "speaker.slash.fill", "sun.min.fill"},
        {inf, 0, 0, "speaker.slash.fill", "sun.min.fill"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LevelRules::fillWidth(200, c.level), c.fill) << c.level;
        EXPECT_EQ(LevelRules::percent(c.level), c.percent) << c.level;
        EXPECT_EQ(LevelRules::spokenValue(c.level), QStringLiteral("%1 percent").arg(c.percent)) << c.level;
        EXPECT_EQ(LevelRules::volumeSymbol(c.level, false), QLatin1String(c.volume)) << c.level;
        EXPECT_EQ(LevelRules::brightnessSymbol(c.level), QLatin1String(c.brightness)) << c.level;
    }
}

TEST(LevelRules, picksTheSymbolWithStrictBounds)
{
    const struct {
        double level;
        bool muted;
        const char* symbol;
    } volume[] = {
        {0, false, "speaker.slash.fill"},
        {0.8, true, "speaker.slash.fill"},
        {0.01, false, "speaker.wave.1.fill"},
        {0.3399, false, "speaker.wave.1.fill"},
        {0.34, false, "speaker.wave.2.fill"},
        {0.6699, false, "speaker.wave.2.fill"},
        {0.67, false, "speaker.wave.3.fill"},
    };
    for (const auto& c : volume)
        EXPECT_EQ(LevelRules::volumeSymbol(c.level, c.muted), QLatin1String(c.symbol)) << c.level;
    EXPECT_EQ(LevelRules::brightnessSymbol(0.29), QStringLiteral("sun.min.fill"));
    EXPECT_EQ(LevelRules::brightnessSymbol(0.3), QStringLiteral("sun.max.fill"));
}

} // namespace
