// The level peek's bar, laid out and drawn as the notch shows it.
#include "DesignSystemTests/DesignSystemTesting.h"
#include "Support/QStringPrinter.h"

#include "Ostrel/Features/Keys/LevelBar.h"
#include "ViewKit/Element.h"

using namespace ostrel;
using namespace viewkit;

namespace {

constexpr double width = 240;
constexpr double height = 20;

// The bar's capsules, track first.
std::vector<const Element*> capsules(const Element& root)
{
    return root.findAll([](const Element& e) { return e.info.fill.has_value() && e.frame().height() == 6; });
}

TEST(LevelBar, ShowsTheSymbolNumberFillAndLabelOfEachLevel)
{
    const struct {
        const char* name;
        LevelKind kind;
        double value;
        const char* symbol;
        const char* number;
        const char* label;
        QRgb fill;
        double fillOpacity;
    } cases[] = {
        {"silent but not muted", LevelKind::volume(false), 0, "speaker.slash.fill", "0", "Volume", 0xFFFFFF, 1},
        {"muted", LevelKind::volume(true), 0.8, "speaker.slash.fill", "80", "Volume, muted", 0xFFFFFF, 0.3},
        {"half away from zero", LevelKind::volume(false), 0.125, "speaker.wave.1.fill", "13", "Volume", 0xFFFFFF, 1},
        {"bright", LevelKind::brightness(), 0.4, "sun.max.fill", "40", "Brightness", 0xE9B949, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelBar bar {c.kind, c.value};
        const Rendering rendering = test::draw(bar.body(), width, height, ColorScheme::dark);
        const Element& root = rendering.root();
        EXPECT_TRUE(root.findSymbol(QLatin1String(c.symbol)));
        EXPECT_TRUE(root.findText(QLatin1String(c.number)));
        EXPECT_TRUE(root.findAccessibilityLabel(QLatin1String(c.label)));
        const Element* valued = root.find([](const Element& e) { return !e.info->accessibilityValue.isEmpty(); });
        ASSERT_TRUE(valued);
        EXPECT_EQ(valued->info->accessibilityValue, QStringLiteral("%1 percent").arg(QLatin1String(c.number)));
        const QColor fill = bar.fill().resolve(ColorScheme::dark);
        EXPECT_EQ(fill.rgb() & 0xFFFFFF, c.fill);
        EXPECT_NEAR(fill.alphaF(), c.fillOpacity, 0.01);
    }
}

TEST(LevelBar, FillsItsShareOfTheWidthWithASixPointMinimum)
{
    const auto fillWidth = [](double value) {
        const Rendering rendering = test::draw(LevelBar {LevelKind::volume(false), value}.body(), width, height);
        const std::vector<const Element*> found = capsules(rendering.root());
        EXPECT_EQ(found.size(), 2u);
        const double track = found.front()->frame().width();
        EXPECT_GT(track, 150); // the bar takes what the icon and the number leave
        return std::pair {found.back()->frame().width(), track};
    };
    EXPECT_EQ(fillWidth(0).first, 0);
    EXPECT_EQ(fillWidth(0.004).first, 6);
    const auto [half, track] = fillWidth(0.5);
    EXPECT_DOUBLE_EQ(half, track / 2);
}

TEST(LevelBar, GalleryInBothThemes)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const Color panel
            = scheme == ColorScheme::dark ? Color(QColor(0x0B, 0x0B, 0x0D)) : Color(QColor(0xF4, 0xF2, 0xEF));
        const View sheet = VStack(12, HorizontalAlignment::leading,
            {
                LevelBar {LevelKind::volume(false), 0.62}.body(),
                LevelBar {LevelKind::volume(true), 0.62}.body(),
                LevelBar {LevelKind::volume(false), 0.004}.body(),
                LevelBar {LevelKind::brightness(), 0.25}.body(),
                LevelBar {LevelKind::brightness(), 1}.body(),
            })
                               .padding(16)
                               .background(ColorView(panel));
        const Rendering rendering = render(sheet, RenderOptions {QSizeF(280, 0), 2, scheme});
        const QString path = test::galleryPath(
            scheme == ColorScheme::dark ? QStringLiteral("level-bar-dark.png") : QStringLiteral("level-bar-light.png"));
        ASSERT_TRUE(rendering.image.save(path)) << path.toStdString();
    }
}

} // namespace
