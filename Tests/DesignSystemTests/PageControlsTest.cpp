// The main window's page controls, checked through the laid-out tree and a few pixels.
#include "DesignSystemTesting.h"
#include "Ostrel/DesignSystem/AppIconImage.h"
#include "Ostrel/DesignSystem/AppTheme.h"
#include "Ostrel/DesignSystem/Components/CardGroup.h"
#include "Ostrel/DesignSystem/Components/GlassCard.h"
#include "Ostrel/DesignSystem/Components/HeroCard.h"
#include "Ostrel/DesignSystem/Components/PageBody.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/RowDivider.h"
#include "Ostrel/DesignSystem/Components/SectionTitle.h"
#include "Ostrel/DesignSystem/Components/SettingRow.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "ViewKit/Element.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <algorithm>

using namespace ostrel;
using namespace viewkit;

namespace {

const Element& text(const Rendering& r, const QString& s)
{
    const Element* e = r.root().findText(s);
    EXPECT_NE(e, nullptr) << s.toStdString();
    return e ? *e : r.root();
}

View themed(View view, AppTheme theme)
{
    return view.environment<PaletteKey>(palette(theme, AccentColor::ember));
}

} // namespace

TEST(PageControlsTest, SettingRowCentresTitleWithoutSubtitle)
{
    const auto r = test::draw(SettingRow {QStringLiteral("bell"), QStringLiteral("Alerts"), std::nullopt,
                                  Rectangle().frame(40, 24).accessibilityLabel(QStringLiteral("switch"))},
        400, 0);
    const QRectF title = text(r, QStringLiteral("Alerts")).frame();
    const QRectF symbol = r.root().findSymbol(QStringLiteral("bell"))->frame();
    const QRectF trailing = r.root().findAccessibilityLabel(QStringLiteral("switch"))->frame();
    EXPECT_NEAR(title.center().y(), symbol.center().y(), 0.5);
    EXPECT_NEAR(title.center().y(), trailing.center().y(), 0.5);
    EXPECT_DOUBLE_EQ(symbol.left(), 16 + (22 - symbol.width()) / 2); // a 22-wide box after 16 of padding
    EXPECT_DOUBLE_EQ(trailing.right(), 400 - 16);
    EXPECT_DOUBLE_EQ(r.root().frame().height(), 24 + 2 * 11);
}

TEST(PageControlsTest, LongSubtitleWrapsAndGrowsTheRow)
{
    const QString shortText = QStringLiteral("Short.");
    const QString longText = QStringLiteral("A subtitle long enough to need several lines in a narrow row, so that it "
                                            "wraps instead of being cut off at the end of its first line.");
    const auto row = [](const QString& subtitle) {
        return SettingRow {QStringLiteral("gear"), QStringLiteral("General"), subtitle, EmptyView()};
    };
    const auto shortRow = test::draw(row(shortText), 260, 0);
    const auto longRow = test::draw(row(longText), 260, 0);
    EXPECT_GT(longRow.root().frame().height(), shortRow.root().frame().height() + 20);
    EXPECT_EQ(text(longRow, QStringLiteral("General")).frame().height(),
        text(shortRow, QStringLiteral("General")).frame().height());
    EXPECT_GT(text(longRow, longText).frame().height(), 2.5 * text(shortRow, shortText).frame().height());
}

TEST(PageControlsTest, SectionTitleSitsAboveItsCardGroup)
{
    const auto r = test::draw(
        VStack(0, HorizontalAlignment::leading,
            {SectionTitle {QStringLiteral("Appearance")},
                CardGroup {0, Rectangle().frame(std::nullopt, 40).accessibilityLabel(QStringLiteral("row"))}}),
        300, 0);
    const QRectF title = text(r, QStringLiteral("Appearance")).frame();
    EXPECT_DOUBLE_EQ(title.top(), 14);
    EXPECT_DOUBLE_EQ(title.left(), 4);
    const QRectF card = r.root().findAccessibilityLabel(QStringLiteral("row"))->frame();
    EXPECT_DOUBLE_EQ(card.top(), title.bottom() + 2);
    EXPECT_DOUBLE_EQ(card.width(), 300); // full width
}

TEST(PageControlsTest, PageHeaderAndBodyMetrics)
{
    const auto header = test::draw(
        PageHeader {QStringLiteral("Settings"), Rectangle().frame(30, 20).accessibilityLabel("action")}, 500, 0);
    EXPECT_DOUBLE_EQ(header.root().frame().height(), 53); // 52 and the rule
    EXPECT_DOUBLE_EQ(text(header, QStringLiteral("Settings")).frame().left(), 28);
    EXPECT_DOUBLE_EQ(header.root().findAccessibilityLabel("action")->frame().right(), 500 - 28);
    EXPECT_EQ(text(header, QStringLiteral("Settings")).font(), Font::system(20, Font::Weight::semibold));

    const auto body = test::draw(PageBody {Rectangle().frame(50, 30).accessibilityLabel("content")}, 500, 300);
    const QRectF content = body.root().findAccessibilityLabel("content")->frame();
    EXPECT_DOUBLE_EQ(content.left(), 28);
    EXPECT_DOUBLE_EQ(content.top(), 18);
    EXPECT_NE(body.root().findKind(QStringLiteral("ScrollView")), nullptr);
}

TEST(PageControlsTest, InAWideWindowTheHeaderAndBodyKeepAReadableWidthCentredOnOneEdge)
{
    // A narrow window leaves everything to the margins; a maximised one centres a readable column.
    for (const double width : {500.0, 1900.0}) {
        SCOPED_TRACE(width);
        const double column = std::min(width, PageBody::readableWidth);
        const double leading = (width - column) / 2 + 28;
        const auto header = test::draw(
            PageHeader {QStringLiteral("Settings"), Rectangle().frame(30, 20).accessibilityLabel("action")}, width, 0);
        EXPECT_DOUBLE_EQ(text(header, QStringLiteral("Settings")).frame().left(), leading);
        EXPECT_DOUBLE_EQ(header.root().findAccessibilityLabel("action")->frame().right(), width - leading);

        const auto body = test::draw(PageBody {Rectangle()
                                                   .frame(FrameLimits {.maxWidth = infinity})
                                                   .frame(std::nullopt, 30)
                                                   .accessibilityLabel("row")},
            width, 300);
        const QRectF row = body.root().findAccessibilityLabel("row")->frame();
        EXPECT_DOUBLE_EQ(row.left(), leading);
        EXPECT_DOUBLE_EQ(row.width(), column - 56);
        EXPECT_DOUBLE_EQ(body.root().findKind(QStringLiteral("ScrollView"))->frame().width(), width)
            << "the wheel scrolls the page from its edges too";
    }
}

TEST(PageControlsTest, RowDividerInsets)
{
    const auto r = test::draw(RowDivider {52}, 300, 0);
    const Element* rule = r.root().findKind(QStringLiteral("Rectangle"));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->frame(), QRectF(52, 0, 300 - 52 - 16, 1));
}

TEST(PageControlsTest, GlassEdgeOnlyInGlassThemes)
{
    // A card on black: in a glass theme its top edge is lighter than its middle.
    for (const AppTheme theme : allCases<AppTheme>) {
        const ThemePalette p = palette(theme, AccentColor::ember);
        const auto r = test::draw(
            ZStack({ColorView(Color::black()), ColorView(Color::clear()).frame(100, 60).modifier(GlassCard {p, 14})}),
            120, 80);
        const int edge = test::pixel(r.image, 60, 10.5).lightness();
        const int middle = test::pixel(r.image, 60, 40).lightness();
        if (p.glass) {
            EXPECT_GT(edge, middle + 10) << toString(theme).toStdString();
        } else {
            EXPECT_EQ(edge, middle) << toString(theme).toStdString();
        }
    }
}

TEST(PageControlsTest, HeroCardFallsBackToTheApplicationIcon)
{
    const auto r
        = test::draw(themed(HeroCard {QStringLiteral("Tavrin"), QStringLiteral("Your day"), std::nullopt, EmptyView()},
                         AppTheme::cream),
            400, 0);
    const Element* image = r.root().findKind(QStringLiteral("Image"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->frame().size(), QSizeF(58, 58));
    // The icon's middle is its ember tile, drawn scaled into the card.
    const QImage& icon = AppIconImage::image();
    const QColor expected = icon.pixelColor(icon.width() / 2, icon.height() / 2);
    const QColor shown = test::pixel(r.image, image->frame().center().x(), image->frame().center().y());
    EXPECT_NEAR(shown.red(), expected.red(), 6);
    EXPECT_NEAR(shown.green(), expected.green(), 6);
    EXPECT_NEAR(shown.blue(), expected.blue(), 6);
    EXPECT_DOUBLE_EQ(text(r, QStringLiteral("Tavrin")).frame().left(), 18 + 58 + 16);
}
