// The notch's cards and small controls, checked through the laid-out tree and real pixels.
#include "DesignSystemTesting.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotGrid.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Components/IconBadge.h"
#include "Ostrel/DesignSystem/Components/PastelCard.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Grain.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "ViewKit/Element.h"
#include "ViewKit/Shape.h"
#include "ViewKit/Text.h"

#include <QPainter>
#include <QSet>
#include <cmath>

using namespace ostrel;
using namespace viewkit;

namespace {

std::vector<const Element*> dots(const Rendering& r)
{
    return r.root().findAll([](const Element& e) { return e.node().kind() == QLatin1String("RoundedRectangle"); });
}

double alphaOf(const Element& e)
{
    return e.info.fill->color()->resolve(ColorScheme::dark).alphaF();
}

} // namespace

TEST(CardHeaderTest, TrailingKeepsItsSizeAndTitlesTruncateFirst)
{
    const QString title = QStringLiteral("A title far too long to fit beside its trailing view");
    const auto header = [&](double width) {
        return test::draw(
            CardHeader {QStringLiteral("timer"), title, QStringLiteral("Subtitle in the tint, also long enough"),
                Tint::today, Text("12:45 – 13:30").accessibilityLabel(QStringLiteral("time"))},
            width, 0);
    };
    const auto wide = header(600);
    const auto narrow = header(220);
    const QRectF wideTime = wide.root().findAccessibilityLabel("time")->frame();
    const QRectF narrowTime = narrow.root().findAccessibilityLabel("time")->frame();
    EXPECT_DOUBLE_EQ(narrowTime.width(), wideTime.width());
    EXPECT_DOUBLE_EQ(narrowTime.right(), 220);
    const QRectF titleFrame = narrow.root().findText(title)->frame();
    EXPECT_LE(titleFrame.right() + 8, narrowTime.left() + 0.5); // spacer of at least 8 between them
    EXPECT_DOUBLE_EQ(titleFrame.left(), 30 + 10); // after the 30-point badge
    EXPECT_EQ(narrow.root().findText(title)->environment().lineLimit, 1);
    EXPECT_TRUE(narrow.root().findSymbol("timer")->environment().font == Font::system(13.5, Font::Weight::medium));
}

TEST(CardHeaderTest, WithoutTrailing)
{
    const auto r = test::draw(CardHeader {QStringLiteral("doc.text"), QStringLiteral("Scripts"),
                                  QStringLiteral("3 saved"), Tint::scripts, std::nullopt},
        300, 0);
    EXPECT_EQ(r.root().findText("3 saved")->foregroundColor(), Tint::scripts.resolve(ColorScheme::light));
    EXPECT_EQ(r.root().findText("Scripts")->foregroundColor(), Palette::notchInk.resolve(ColorScheme::light));
}

TEST(IconBadgeTest, SizesFollowTheBadge)
{
    for (const double size : {30.0, 26.0}) {
        const auto r = test::draw(IconBadge {QStringLiteral("bell"), Tint::notifications, size}, 100, 100);
        EXPECT_EQ(r.root().frame().size(), QSizeF(size, size));
        EXPECT_DOUBLE_EQ(r.root().findSymbol("bell")->font().size, size * 0.45);
        EXPECT_TRUE(r.root().find([](const Element& e) { return e.info->accessibilityHidden; }) != nullptr);
    }
}

TEST(DotMeterTest, FillsClampsAndRamps)
{
    const struct {
        double fraction;
        int count;
        int filled;
        QString value;
    } cases[] = {
        {0.5, 16, 8, "50 percent"},
        {0.01, 16, 1, "1 percent"},
        {1.7, 16, 16, "170 percent"},
        {-0.3, 16, 0, "-30 percent"},
        {NAN, 16, 0, "0 percent"},
        {INFINITY, 24, 0, "0 percent"},
        {0.426, 24, 11, "42 percent"},
        {0.5, 0, 0, "50 percent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        const auto r = test::draw(DotMeter {c.fraction, Tint::memory, c.count, 6, 2.5}, 300, 20);
        const auto all = dots(r);
        ASSERT_EQ(int(all.size()), c.count);
        int lit = 0;
        for (int i = 0; i < c.count; ++i) {
            const bool filled = i < c.filled;
            lit += filled;
            const int d = c.filled >= 2 ? c.filled : 1;
            const double expected = filled ? 0.35 + 0.65 * (i + 1) / d : 0.1;
            EXPECT_NEAR(alphaOf(*all[i]), expected, 0.01) << i;
        }
        EXPECT_EQ(lit, c.filled);
        EXPECT_EQ(r.root()
                      .find([](const Element& e) { return !e.info->accessibilityValue.isEmpty(); })
                      ->info->accessibilityValue,
            c.value);
    }
    // The last filled dot is at full strength, the first at 0.35 + 0.65 / filled.
    EXPECT_DOUBLE_EQ(DotMeter::strength(7, 8), 1.0);
    EXPECT_DOUBLE_EQ(DotMeter::strength(0, 8), 0.35 + 0.65 / 8);
    EXPECT_DOUBLE_EQ(DotMeter::strength(0, 1), 1.0);
}

TEST(DotGridTest, SizeAndCellsUnderThePointer)
{
    DotGrid grid {.columns = 24, .rows = 7, .tint = Tint::today, .dot = 8, .gap = 2.5};
    EXPECT_DOUBLE_EQ(grid.width(), 249.5);
    EXPECT_DOUBLE_EQ(grid.height(), 71);
    const auto r = test::draw(grid, 400, 200);
    EXPECT_EQ(r.root().frame().size(), QSizeF(249.5, 71));

    const struct {
        QPointF point;
        std::optional<DotGrid::Cell> cell;
    } cases[] = {
        {{0, 0}, DotGrid::Cell {0, 0}},
        {{9, 9}, DotGrid::Cell {0, 0}}, // a gap: the cell left and above
        {{10.5, 10.5}, DotGrid::Cell {1, 1}},
        {{249, 70}, DotGrid::Cell {23, 6}},
        {{252, 5}, std::nullopt},
        {{-1, 5}, std::nullopt},
        {{5, 80}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.cellAt(c.point), c.cell) << c.point.x() << "," << c.point.y();

    grid.cellWidth = 14;
    EXPECT_DOUBLE_EQ(grid.width(), 24 * 16.5 - 2.5);
    EXPECT_EQ(grid.cellAt({17, 0}), (DotGrid::Cell {1, 0}));
    EXPECT_DOUBLE_EQ((DotGrid {.columns = 0, .rows = 3}).width(), 0);
    EXPECT_DOUBLE_EQ((DotGrid {.columns = 3, .rows = 0}).height(), 0);
}

TEST(DotGridTest, FillsAndRingsReachThePixels)
{
    // Dark appearance: the tint at full strength is its base colour.
    DotGrid grid {.columns = 6, .rows = 3, .tint = Color::rgb(0xFF0000), .dot = 10, .gap = 4};
    grid.value = [](int column, int row) -> std::optional<double> {
        if (column == 0)
            return std::nullopt;
        if (column == 1)
            return 0.0005; // drawn like a zero
        return row == 0 ? 2.0 : 0.5;
    };
    EXPECT_EQ(grid.fill(0.0005), Palette::notchInk.opacity(0.1));
    EXPECT_EQ(grid.fill(std::nullopt), Palette::notchInk.opacity(0.05));
    EXPECT_EQ(grid.fill(2.0), Color::rgb(0xFF0000));

    const struct {
        std::optional<DotGrid::Cell> highlighted;
        std::optional<DotGrid::ColumnRange> columns;
        std::vector<std::pair<int, int>> ringed;
    } cases[] = {
        {DotGrid::Cell {3, -1}, std::nullopt, {{3, 0}, {3, 1}, {3, 2}}},
        {DotGrid::Cell {3, 2}, std::nullopt, {{3, 2}}},
        {std::nullopt, DotGrid::ColumnRange {2, 4},
            {{2, 0}, {2, 1}, {2, 2}, {3, 0}, {3, 1}, {3, 2}, {4, 0}, {4, 1}, {4, 2}}},
    };
    for (const auto& c : cases) {
        grid.highlighted = c.highlighted;
        grid.highlightedColumns = c.columns;
        const auto r = test::draw(View(grid).padding(4), 200, 100, ColorScheme::dark);
        const QPointF origin = r.root().findKind(QStringLiteral("Canvas"))->frame().topLeft();
        for (int column = 0; column < 6; ++column) {
            for (int row = 0; row < 3; ++row) {
                const bool ringed
                    = std::find(c.ringed.begin(), c.ringed.end(), std::pair {column, row}) != c.ringed.end();
                EXPECT_EQ(grid.isHighlighted(column, row), ringed);
                // The ring runs 1 outside the cell's edge: the pixel just above the cell.
                const QColor ring = test::pixel(r.image, origin.x() + column * 14 + 5, origin.y() + row * 14 - 0.5);
                EXPECT_EQ(ring.alpha() > 40, ringed) << column << "," << row;
            }
        }
        const QColor full = test::pixel(r.image, origin.x() + 2 * 14 + 5, origin.y() + 5);
        EXPECT_EQ(full, QColor(0xFF0000));
    }
}

TEST(TintCardTest, ContentDrawsInTheLightAppearance)
{
    const auto r = test::draw(
        TintCard {Tint::rewind, 14, Text("Rewind").foregroundColor(Palette::notchInk)}, 240, 120, ColorScheme::dark);
    const Element* label = r.root().findText("Rewind");
    EXPECT_EQ(label->environment().colorScheme, ColorScheme::light);
    EXPECT_EQ(label->foregroundColor(), QColor(0x1C1B20));
    EXPECT_EQ(label->frame().topLeft(), QPointF(14, 14));
    EXPECT_EQ(r.root().frame().size(), QSizeF(240, 120)); // full width and height
    // The fill is the tint's pastel, a little washed at the top and grained; opaque inside.
    const QColor middle = test::pixel(r.image, 200, 100);
    EXPECT_TRUE(test::near(middle, Tint::pastel(Tint::rewind).resolve(ColorScheme::dark), 8));
    EXPECT_EQ(test::pixel(r.image, 0.5, 0.5).alpha(), 0); // a rounded corner
}

TEST(PastelCardTest, HoverBrightensTheWashAtTheTop)
{
    const auto topOf = [](bool hovering) {
        const auto r = test::draw(
            ColorView(Color::clear()).frame(120, 80).modifier(PastelCard {Tint::shelf, 14, hovering}), 120, 80);
        return std::pair {test::pixel(r.image, 60, 3).lightness(), test::pixel(r.image, 60, 70).lightness()};
    };
    const auto [restingTop, restingBottom] = topOf(false);
    const auto [hoveredTop, hoveredBottom] = topOf(true);
    EXPECT_GT(restingTop, restingBottom); // the wash fades out by the middle
    EXPECT_GT(hoveredTop, restingTop);
    EXPECT_NEAR(hoveredBottom, restingBottom, 2);
}

// The grain darkens the card's fill as the multiply blend of the tile at 7 % would, at each pixel
// ratio: compared, below the wash and above the rounded corners, with Qt's own multiply of the same
// tile (within rounding).
TEST(PastelCardTest, GrainDarkensTheFillAsAMultiplyOfTheTile)
{
    const QSizeF size(120, 80);
    const double radius = 18;
    for (const double ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage card = viewkit::render(ColorView(Color::clear())
                                                .frame(size.width(), size.height())
                                                .modifier(PastelCard {Tint::clipboard, radius, false}),
            RenderOptions {size, ratio})
                                .image;
        QImage blended(card.size(), QImage::Format_ARGB32_Premultiplied);
        blended.setDevicePixelRatio(ratio);
        blended.fill(Tint::pastel(Tint::clipboard).resolve(ColorScheme::dark));
        {
            QPainter p(&blended);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setOpacity(0.07);
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.drawTiledPixmap(QRectF(QPointF(0, 0), size), QPixmap::fromImage(Grain::image()));
        }
        int differing = 0;
        for (int y = int(size.height() / 2 + 2); y < int(size.height() - radius); ++y)
            for (int x = 4; x < int(size.width() - 4); ++x)
                differing += !test::near(test::pixel(card, x, y), test::pixel(blended, x, y), 2);
        EXPECT_EQ(differing, 0);
        // The grain shows: the fill is not flat.
        QSet<QRgb> shades;
        for (int x = 4; x < int(size.width() - 4); ++x)
            shades.insert(test::pixel(card, x, 60).rgba());
        EXPECT_GT(shades.size(), 4);
    }
}
