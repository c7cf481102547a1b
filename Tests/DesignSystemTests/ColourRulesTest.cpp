// The pure colour rules behind the tints, the grain texture and the letter tiles.
#include "OstrelCore/DesignSystem/GrainNoise.h"
#include "OstrelCore/DesignSystem/LetterTileColor.h"
#include "OstrelCore/DesignSystem/TintRules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ostrel;

namespace {

std::uint32_t rounded(const SRGBColor& c)
{
    const auto byte = [](double v) { return std::uint32_t(std::lround(v * 255)); };
    return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

struct TintCase {
    std::uint32_t base;
    std::uint32_t lightShade;
    std::uint32_t pastel;
};

// Expected values from an independent HSV conversion, rounded to bytes.
const TintCase tintCases[] = {
    {0xC792EA, 0x543A66, 0xBDA7CC}, // rewind
    {0xEE8A5A, 0x66351D, 0xCCA38F}, // today
    {0x58C27D, 0x26663C, 0x96CCA9}, // memory
    {0x56A8E8, 0x1C4666, 0x8EB1CC}, // storage
    {0xFF0000, 0x660000, 0xCC7676}, // saturation 1: the light shade stays at 1, the pastel caps at 0.42
    {0x808080, 0x666666, 0xCCCCCC}, // grey keeps no hue
};

} // namespace

TEST(TintRulesTest, LightShadeAndPastelFollowHueSaturationAndBrightness)
{
    for (const TintCase& c : tintCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.base);
        const SRGBColor base = SRGBColor::hex(c.base);
        const SRGBColor light = TintRules::lightShade(base);
        EXPECT_EQ(rounded(light), c.lightShade);
        EXPECT_NEAR(std::max({light.red, light.green, light.blue}), 0.4, 1e-9);
        EXPECT_EQ(rounded(TintRules::pastel(base)), c.pastel);
        EXPECT_NEAR(TintRules::pastel(base).hsb().brightness, 0.8, 1e-9);
    }
}

TEST(TintRulesTest, SaturationCaps)
{
    // 0.9 × 1.15 passes 1; 0.9 × 0.48 passes 0.42.
    const SRGBColor vivid = SRGBColor::fromHSB({0.6, 0.9, 0.9});
    EXPECT_NEAR(TintRules::lightShade(vivid).hsb().saturation, 1.0, 1e-9);
    EXPECT_NEAR(TintRules::pastel(vivid).hsb().saturation, 0.42, 1e-9);
    EXPECT_NEAR(TintRules::pastel(vivid).hsb().hue, 0.6, 1e-9);
}

TEST(TintRulesTest, AdaptiveHexTruncatesComponents)
{
    const struct {
        SRGBColor color;
        std::uint32_t hex;
    } cases[] = {
        {{1, 0.5, 0}, 0xFF7F00}, // 127.5 truncates to 127
        {{0.999, 0.001, 1}, 0xFE00FF}, {{1.4, -0.2, NAN}, 0xFF0000}, // outside the range: clamped
    };
    for (const auto& c : cases)
        EXPECT_EQ(TintRules::adaptiveHex(c.color), c.hex);
}

TEST(SRGBColorTest, HueSaturationBrightnessRoundTrip)
{
    for (std::uint32_t hex : {0x000000u, 0xFFFFFFu, 0xFF00FFu, 0x12ABEFu, 0xE9B949u, 0x0000FFu}) {
        const SRGBColor c = SRGBColor::hex(hex);
        EXPECT_EQ(rounded(SRGBColor::fromHSB(c.hsb())), hex) << std::hex << hex;
    }
    EXPECT_NEAR(SRGBColor::hex(0x00FF00).hsb().hue, 1.0 / 3, 1e-12);
}

TEST(GrainNoiseTest, FixedSequenceOfOpaqueGreys)
{
    const QByteArray pixels = GrainNoise::pixels();
    ASSERT_EQ(pixels.size(), 102'400);
    EXPECT_EQ(pixels, GrainNoise::pixels());
    const auto grey = [&](int pixel) { return int(quint8(pixels[pixel * 4])); };
    EXPECT_EQ(grey(0), 25);
    EXPECT_EQ(grey(1), 62);
    EXPECT_EQ(grey(2), 58);
    for (qsizetype i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(pixels[i], pixels[i + 1]);
        ASSERT_EQ(pixels[i], pixels[i + 2]);
        ASSERT_EQ(quint8(pixels[i + 3]), 255);
    }
}

TEST(LetterTileColorTest, NameHashPicksPaletteEntry)
{
    const struct {
        QString name;
        std::uint32_t colour;
    } cases[] = {
        {QStringLiteral("Slack"), 0x5B8DEF},
        {QStringLiteral("Zoom"), 0x9B6BE0},
        {QString(), 0x5B8DEF},
        {QStringLiteral("Notion"), 0x3FB0B8},
        {QString(40, QLatin1Char('a')), 0x5B8DEF}, // wraps in 64 bits
        {QStringLiteral("Zoom "), 0x3FB0B8}, // untrimmed: the space counts
        {QStringLiteral("日本"), 0x6F7BD8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LetterTileColor::forName(c.name), c.colour) << c.name.toStdString();
}
