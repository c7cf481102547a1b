// Themes, accents, the palette environment value, the dynamic colours, tints and fonts.
#include "DesignSystemTesting.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "OstrelCore/Support/RawValue.h"
#include "Platform/Testing/FakeUserDefaults.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Element.h"
#include "ViewKit/Shape.h"

using namespace ostrel;
using namespace viewkit;

namespace {

QColor light(const Color& c)
{
    return c.resolve(ColorScheme::light);
}
QColor dark(const Color& c)
{
    return c.resolve(ColorScheme::dark);
}

} // namespace

TEST(AppThemeTest, PaletteTable)
{
    const struct {
        AppTheme theme;
        const char* raw;
        QColor glassTint;
        double glassOpacity;
        QColor ink;
        QColor hairline;
        bool dark;
        double grain;
    } cases[] = {
        {AppTheme::graphite, "graphite", QColor(0x1F1F22), 0.72, QColor(0xF2F2F4), QColor(255, 255, 255, 20), true,
            0.07},
        {AppTheme::midnight, "midnight", QColor(0x09090B), 0.84, QColor(0xF5F5F7), QColor(255, 255, 255, 18), true,
            0.06},
        {AppTheme::slate, "slate", QColor(0x1B2230), 0.74, QColor(0xF0F3F8), QColor(255, 255, 255, 20), true, 0.07},
        {AppTheme::cream, "cream", QColor(0xFAF9F6), 1.0, QColor(0x1D1D1F), QColor(0xE3E0DA), false, 0.035},
        {AppTheme::gray, "gray", QColor(0xFFFFFF), 1.0, QColor(0x1D1D1F), QColor(0xE5E5EA), false, 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(toString(c.theme), QLatin1String(c.raw));
        EXPECT_EQ(fromString<AppTheme>(QLatin1String(c.raw)), c.theme);
        const ThemePalette p = palette(c.theme, AccentColor::mint);
        EXPECT_EQ(light(p.glassTint), c.glassTint);
        EXPECT_DOUBLE_EQ(p.glassOpacity, c.glassOpacity);
        EXPECT_EQ(light(p.ink), c.ink);
        EXPECT_TRUE(test::near(light(p.hairline), c.hairline, 1));
        EXPECT_EQ(p.isDark, c.dark);
        EXPECT_EQ(p.glass, c.dark); // the dark themes are the glass ones
        EXPECT_DOUBLE_EQ(p.grain, c.grain);
        EXPECT_EQ(light(p.accent), QColor(0x34C58B));
        // Opaque themes: every surface is opaque.
        if (!c.dark) {
            for (const Color& surface : {p.sidebar, p.content, p.card, p.selection})
                EXPECT_EQ(light(surface).alpha(), 255);
        }
    }
}

TEST(AppThemeTest, StoredNamesFallBack)
{
    const struct {
        std::optional<QString> theme;
        std::optional<QString> accent;
        AppTheme expectedTheme;
        AccentColor expectedAccent;
    } cases[] = {
        {QStringLiteral("cream"), QStringLiteral("rose"), AppTheme::cream, AccentColor::rose},
        {QStringLiteral("Graphite"), QStringLiteral("ocean"), AppTheme::graphite, AccentColor::ocean},
        {QStringLiteral("blue"), QString(), AppTheme::graphite, AccentColor::ember},
        {std::nullopt, QStringLiteral("Mint"), AppTheme::graphite, AccentColor::ember},
        {QStringLiteral("slate"), std::nullopt, AppTheme::slate, AccentColor::ember},
    };
    for (const auto& c : cases) {
        platform::FakeUserDefaults defaults;
        if (c.theme)
            defaults.setValue(QStringLiteral("appTheme"), *c.theme);
        if (c.accent)
            defaults.setValue(QStringLiteral("accentColor"), *c.accent);
        EXPECT_EQ(currentAccent(defaults), c.expectedAccent);
        EXPECT_EQ(storedPalette(defaults), palette(c.expectedTheme, c.expectedAccent));
    }
}

TEST(AppThemeTest, AccentIsReadAfreshEachTime)
{
    platform::FakeUserDefaults defaults;
    EXPECT_EQ(currentAccent(defaults), AccentColor::ember);
    defaults.setValue(QStringLiteral("accentColor"), QStringLiteral("violet"));
    EXPECT_EQ(currentAccent(defaults), AccentColor::violet);
    EXPECT_EQ(light(color(AccentColor::violet)), QColor(0x8B6CF0));
}

TEST(PaletteKeyTest, ViewsOutsideARootReadGraphiteWithEmber)
{
    std::optional<ThemePalette> seen;
    std::optional<ThemePalette> seenUnderRoot;
    struct Reader {
        std::optional<ThemePalette>* out;
        View body() const
        {
            *out = environmentValue<PaletteKey>();
            return EmptyView();
        }
    };
    const ThemePalette cream = palette(AppTheme::cream, AccentColor::amber);
    test::draw(VStack(0, {Reader {&seen}, View(Reader {&seenUnderRoot}).environment<PaletteKey>(cream)}), 10, 10);
    EXPECT_EQ(seen, palette(AppTheme::graphite, AccentColor::ember));
    EXPECT_EQ(seenUnderRoot, cream);
}

TEST(PaletteTest, DynamicColoursResolveByAppearance)
{
    const struct {
        const char* name;
        Color color;
        QColor light;
        QColor dark;
    } cases[] = {
        {"background", Palette::background, QColor(0xFAFAFA), QColor(0x161618)},
        {"ink", Palette::ink, QColor(0x25232A), QColor(0xF2F1F3)},
        {"notchSecondary", Palette::notchSecondary, QColor(0x1C, 0x1B, 0x20, 158), QColor(0x9C99A2)},
        {"notchChip", Palette::notchChip, QColor(255, 255, 255, 153), QColor(0, 0, 0, 153)},
        {"hover", Palette::hover, QColor(0x25, 0x23, 0x2A, 10), QColor(255, 255, 255, 13)},
        {"top byte ignored", Palette::dynamic(0xFF102030, 0xAA405060), QColor(0x102030), QColor(0x405060)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(test::near(light(c.color), c.light, 1)) << c.name;
        EXPECT_TRUE(test::near(dark(c.color), c.dark, 1)) << c.name;
    }
}

TEST(PaletteTest, OneColourDrawsBothValuesSideBySide)
{
    const auto rendering = test::draw(HStack(0,
                                          {ColorView(Palette::ink).colorScheme(ColorScheme::light),
                                              ColorView(Palette::ink).colorScheme(ColorScheme::dark)}),
        40, 10);
    EXPECT_EQ(test::pixel(rendering.image, 5, 5), QColor(0x25232A));
    EXPECT_EQ(test::pixel(rendering.image, 35, 5), QColor(0xF2F1F3));
}

TEST(TintTest, LightShadeAndPastelOfEveryTabTint)
{
    for (const Color& tint : {Tint::rewind, Tint::today, Tint::apps, Tint::memory, Tint::storage, Tint::scripts,
             Tint::shelf, Tint::notifications, Tint::clipboard, Tint::music}) {
        const QColor shade = light(tint);
        EXPECT_EQ(std::max({shade.red(), shade.green(), shade.blue()}), 0x66) << dark(tint).name().toStdString();
        // The pastel does not depend on the appearance it is drawn in.
        EXPECT_EQ(light(Tint::pastel(tint)), dark(Tint::pastel(tint)));
    }
    EXPECT_EQ(dark(Tint::memory).rgb(), QColor(0x58C27D).rgb());
    EXPECT_EQ(dark(Tint::storage).rgb(), QColor(0x56A8E8).rgb());
}

TEST(TintTest, EveryTabHasItsTint)
{
    const struct {
        NotchTab tab;
        SystemMode mode;
        std::uint32_t dark;
    } cases[] = {
        {NotchTab::rewind, SystemMode::memory, 0xC792EA},
        {NotchTab::today, SystemMode::memory, 0xEE8A5A},
        {NotchTab::music, SystemMode::memory, 0xF0716B},
        {NotchTab::apps, SystemMode::memory, 0x8F86F2},
        {NotchTab::system, SystemMode::memory, 0x58C27D},
        {NotchTab::system, SystemMode::storage, 0x56A8E8},
        {NotchTab::scripts, SystemMode::storage, 0x5CC8B8},
        {NotchTab::notifications, SystemMode::memory, 0xA8D86E},
        {NotchTab::shelf, SystemMode::memory, 0xE9B949},
        {NotchTab::clipboard, SystemMode::memory, 0xE2708F},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dark(Tint::forTab(c.tab, c.mode)).rgb(), QColor(c.dark).rgb()) << toString(c.tab).toStdString();
}

TEST(TintTest, AdaptiveTruncatesArtworkComponents)
{
    const Color tint = Tint::adaptive(QColor::fromRgbF(1, 0.5f, 0));
    EXPECT_EQ(dark(tint).rgb(), QColor(0xFF7F00).rgb());
    EXPECT_EQ(light(tint).rgb(), QColor(0x663300).rgb());
}

TEST(TypographyTest, BrandFamilyOrFallback)
{
    const struct {
        QStringList available;
        std::optional<QString> family;
    } cases[] = {
        {{QStringLiteral("Inter"), QStringLiteral("Uncut Sans")}, QStringLiteral("Uncut Sans")},
        {{QStringLiteral("UncutSans"), QStringLiteral("UncutSans-Regular")}, QStringLiteral("UncutSans-Regular")},
        {{QStringLiteral("UncutSans")}, QStringLiteral("UncutSans")},
        {{QStringLiteral("Inter")}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Typography::brandFamily(c.available), c.family);

    const Font fallback = Typography::font(std::nullopt, 15, Font::Weight::medium);
    EXPECT_EQ(fallback, Font::system(15, Font::Weight::medium));
    const Font brand = Typography::font(QStringLiteral("UncutSans"), 13, Font::Weight::regular);
    EXPECT_EQ(brand.family, QStringLiteral("UncutSans"));
    EXPECT_EQ(brand.size, 13);
    // This machine has no brand font: the four fonts are system fonts of the given sizes.
    if (!Typography::brandFamily()) {
        EXPECT_EQ(Typography::body(), Font::system(15));
        EXPECT_EQ(Typography::bodyMedium(), Font::system(15, Font::Weight::medium));
        EXPECT_EQ(Typography::callout(), Font::system(13));
        EXPECT_EQ(Typography::caption(), Font::system(12));
    }
}
