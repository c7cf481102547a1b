#include "DesignSystemTesting.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/ThemeBackground.h"
#include "Ostrel/DesignSystem/VisualEffect.h"
#include "Support/ImageDifference.h"
#include "ViewKit/Element.h"
#include "ViewKit/Image.h"

using namespace ostrel;
using namespace viewkit;

namespace {

bool wantsBlur(const Element& root)
{
    bool blur = false;
    forEachPreference(
        root, typeid(BehindWindowBlurKey), [&](const void* v) { blur = blur || *static_cast<const bool*>(v); });
    return blur;
}

// Blended while drawn over a translucent tint, or blended once into a tile of an opaque one.
bool hasGrain(const Element& root)
{
    return root.findKind(QStringLiteral("blendMode")) != nullptr || root.findKind(QStringLiteral("Image")) != nullptr;
}

} // namespace

TEST(ThemeBackgroundTest, LayersByTheme)
{
    for (const AppTheme theme : allCases<AppTheme>) {
        SCOPED_TRACE(toString(theme).toStdString());
        const ThemePalette p = palette(theme, AccentColor::ember);
        const auto rendering = test::draw(ThemeBackground {p}, 200, 120);
        EXPECT_EQ(wantsBlur(rendering.root()), p.glass);
        EXPECT_TRUE(hasGrain(rendering.root()));
        // Glass: the tint at its opacity over a clear blur layer (the compositor blurs beneath).
        // Opaque: the tint alone; grain moves each pixel a few levels at most.
        const QColor seen = test::pixel(rendering.image, 100, 60);
        EXPECT_NEAR(seen.alphaF(), p.glass ? p.glassOpacity : 1.0, 0.02);
        const QColor tint = p.glassTint.resolve(ColorScheme::light);
        EXPECT_NEAR(seen.red(), tint.red(), 24);
        EXPECT_NEAR(seen.blue(), tint.blue(), 24);
    }
}

TEST(ThemeBackgroundTest, GrainBlendedOnceDrawsWhatBlendingItOverTheWindowDraws)
{
    for (const AppTheme theme : allCases<AppTheme>) {
        ThemePalette p = palette(theme, AccentColor::ember);
        p.glassOpacity = 1;
        const QColor tint = p.glassTint.resolve(p.isDark ? ColorScheme::dark : ColorScheme::light);
        if (p.grain <= 0 || tint.alpha() != 255)
            continue;
        SCOPED_TRACE(toString(theme).toStdString());
        const View blendedOverTheWindow = ZStack({ColorView(tint),
            Image(Grain::image())
                .resizable(Image::Resizing::tile)
                .opacity(p.grain)
                .blendMode(p.isDark ? BlendMode::screen : BlendMode::multiply)});
        const QImage expected = test::draw(blendedOverTheWindow, 200, 120).image;
        const QImage seen = test::draw(ThemeBackground {p}, 200, 120).image;
        ASSERT_EQ(seen.size(), expected.size());
        // The blend over the window rounds through a layer of premultiplied pixels first.
        EXPECT_LE(largestDifference(seen, expected), 3);
    }
}

TEST(ThemeBackgroundTest, NoGrainAndNoOpacityWhenNotAskedFor)
{
    ThemePalette p = palette(AppTheme::cream, AccentColor::ember);
    p.glassOpacity = 0.3; // ignored without glass
    for (const double grain : {0.0, -0.5}) {
        p.grain = grain;
        const auto rendering = test::draw(ThemeBackground {p}, 50, 50);
        EXPECT_FALSE(hasGrain(rendering.root()));
        EXPECT_EQ(test::pixel(rendering.image, 25, 25), QColor(0xFAF9F6));
    }
}

TEST(ThemeBackgroundTest, NeverTakesPointerInput)
{
    const auto rendering = test::draw(ThemeBackground {palette(AppTheme::gray, AccentColor::ember)}, 50, 50);
    EXPECT_EQ(rendering.root().hitTest(QPointF(25, 25)), nullptr);
}

TEST(ThemeBackgroundTest, EachThemeTakesTheFormTheDesktopCanShow)
{
    // Glass shows what lies behind where a compositor runs, and asks for the blur there (the
    // window passes it on where the desktop offers one); without one, every theme is solid.
    using Capability = platform::WindowBackdrop::Capability;
    struct Case {
        AppTheme theme;
        Capability desktop;
        bool glass;
    };
    const std::vector<Case> cases = {
        {AppTheme::graphite, Capability::blurred, true},
        {AppTheme::graphite, Capability::translucent, true},
        {AppTheme::graphite, Capability::opaque, false},
        {AppTheme::midnight, Capability::blurred, true},
        {AppTheme::midnight, Capability::opaque, false},
        {AppTheme::slate, Capability::translucent, true},
        {AppTheme::slate, Capability::opaque, false},
        {AppTheme::cream, Capability::blurred, false},
        {AppTheme::cream, Capability::opaque, false},
        {AppTheme::gray, Capability::translucent, false},
    };
    for (const Case& c : cases) {
        const ThemePalette p = palette(c.theme, AccentColor::ember);
        SCOPED_TRACE(toString(c.theme).toStdString() + " on desktop " + std::to_string(int(c.desktop)));
        const auto rendering = test::draw(ThemeBackground {ThemeBackground::onBackdrop(p, c.desktop)}, 40, 40);
        EXPECT_EQ(wantsBlur(rendering.root()), c.glass);
        EXPECT_NEAR(test::pixel(rendering.image, 20, 20).alphaF(), c.glass ? p.glassOpacity : 1.0, 0.02);
    }
}

TEST(GrainTest, EightyPointsAtTwoPixelsPerPoint)
{
    const QImage& grain = Grain::image();
    EXPECT_EQ(grain.size(), QSize(160, 160));
    EXPECT_EQ(grain.deviceIndependentSize(), QSizeF(80, 80));
    EXPECT_EQ(grain.pixelColor(0, 0), QColor(25, 25, 25));
    EXPECT_EQ(grain.pixelColor(2, 0), QColor(58, 58, 58));
    EXPECT_EQ(&grain, &Grain::image()); // built once, shared
}
