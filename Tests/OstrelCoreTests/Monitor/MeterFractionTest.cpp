#include "Support/QStringPrinter.h"

#include "OstrelCore/Monitor/MeterFraction.h"
#include "OstrelCore/Support/ByteCountText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ostrel;

TEST(MeterFraction, ScalesToTheTopAndNeverYieldsNaN)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value, top, fraction;
    } cases[] = {
        {50, 200, 0.25},
        {200, 200, 1},
        {0, 0, 0}, // a first row of 0 bytes scales by 1
        {0.5, 0, 0.5},
        {300, 200, 1},
        {-5, 200, 0},
        {nan, 200, 0},
        {inf, 200, 0},
        {5, nan, 0},
        {245, 494, 245.0 / 494},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(meterFraction(c.value, c.top), c.fraction) << c.value << " / " << c.top;
}

TEST(MeterFraction, MemorySizesUseBinaryUnits)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::pair<qint64, const char*> cases[] = {{0, "Zero KB"}, {999, "999 bytes"}, {1024, "1 KB"},
        {300ll << 20, "300 MB"}, {1536ll << 20, "1.5 GB"}, {16ll << 30, "16 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ByteCountText::memory(bytes, english), QString::fromLatin1(text)) << bytes;
}
