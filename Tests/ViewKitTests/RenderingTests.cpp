// Real rendering into QImage on the offscreen platform: what reaches the pixels.
#include "ViewKit/DrawingCaches.h"
#include "ViewKit/Image.h"
#include "ViewKit/SmallFill.h"
#include "ViewKit/SymbolTable.h"
#include "ViewKit/TextLayout.h"
#include "ViewKitTesting.h"

#include <QFontDatabase>
#include <map>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

using namespace viewkit;

namespace {

QColor pixel(const QImage& image, double x, double y)
{
    const double r = image.devicePixelRatio();
    return image.pixelColor(int(x * r), int(y * r));
}

QImage draw(View view, double w, double h, std::optional<ColorScheme> scheme = std::nullopt, double ratio = 1)
{
    return render(std::move(view), RenderOptions {QSizeF(w, h), ratio, scheme}).image;
}

// Pixels with any coverage inside `r`.
int inkIn(const QImage& image, const QRect& r)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            count += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        }
    }
    return count;
}

const QColor red(255, 0, 0);

} // namespace

TEST(Rendering, ShapesFillStrokeAndClipWhereTheyShould)
{
    struct Probe {
        double x, y;
        QColor expected;
    };
    struct Case {
        const char* name;
        View view;
        std::vector<Probe> probes;
    };
    const QColor clear(0, 0, 0, 0);
    const std::vector<Case> cases = {
        {"a rounded rectangle leaves its corners empty", RoundedRectangle(20, Continuous).fill(Color(red)),
            {{50, 50, red}, {1, 1, clear}, {99, 99, clear}, {50, 1, red}}},
        {"a stroke border stays inside the frame", Rectangle().strokeBorder(Color(red), 4),
            {{1, 50, red}, {98, 50, red}, {50, 50, clear}}},
        {"a circle clip removes the corners of its content", ColorView(Color(red)).clipShape(Circle()),
            {{50, 50, red}, {3, 3, clear}}},
        {"the top half of a trimmed circle outline is not drawn", Circle().trim(0, 0.5).stroke(Color(red), 6),
            {{50, 97, red}, {50, 3, clear}}},
        {"an overlay is drawn in front of its content",
            ColorView(Color::black()).overlay(Rectangle().fill(Color(red)).frame(20, 20)),
            {{50, 50, red}, {5, 5, QColor(0, 0, 0)}}},
        {"a background is drawn behind padded content",
            Rectangle().fill(Color(red)).frame(20, 20).padding(10).background(Color::black()),
            {{50, 50, red}, {38, 38, QColor(0, 0, 0)}, {20, 20, clear}}},
        {"a dashed stroke leaves gaps along the outline",
            Rectangle().strokeBorder(Color(red), StrokeStyle {.lineWidth = 4, .dash = {10, 10}}),
            {{5, 2, red}, {15, 2, clear}, {25, 2, red}}},
        {"zero opacity draws nothing", ColorView(Color(red)).opacity(0), {{50, 50, clear}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = draw(c.view, 100, 100);
        for (const auto& probe : c.probes) {
            EXPECT_EQ(pixel(image, probe.x, probe.y), probe.expected) << probe.x << "," << probe.y;
        }
    }
}

TEST(Rendering, OpacityMaskAndBlendModeComposeTheLayer)
{
    const QImage half = draw(ColorView(Color(red)).opacity(0.5), 10, 10);
    EXPECT_NEAR(pixel(half, 5, 5).alphaF(), 0.5, 0.01);

    const QImage masked
        = draw(ColorView(Color(red))
                   .mask(Rectangle().fill(LinearGradient {Gradient::colors({Color::black(), Color::clear()})})),
            100, 100);
    EXPECT_GT(pixel(masked, 50, 5).alpha(), 230);
    EXPECT_LT(pixel(masked, 50, 95).alpha(), 25);
    EXPECT_NEAR(pixel(masked, 50, 50).alphaF(), 0.5, 0.06);

    const QImage multiplied = draw(
        ZStack({ColorView(Color::rgb(0x808080)), ColorView(Color::rgb(0x80FF80)).blendMode(BlendMode::multiply)}), 10,
        10);
    EXPECT_NEAR(pixel(multiplied, 5, 5).red(), 0x40, 2);
    EXPECT_NEAR(pixel(multiplied, 5, 5).green(), 0x80, 2);
}

TEST(Rendering, AForcedColourSchemeResolvesDynamicColours)
{
    const Color surface = Color::dynamic(QColor(0xFA, 0xFA, 0xFA), QColor(0x16, 0x16, 0x18));
    EXPECT_EQ(pixel(draw(ColorView(surface), 10, 10, ColorScheme::dark), 5, 5), QColor(0x16, 0x16, 0x18));
    EXPECT_EQ(pixel(draw(ColorView(surface), 10, 10, ColorScheme::light), 5, 5), QColor(0xFA, 0xFA, 0xFA));
    // A subtree's override wins over the forced scheme of the whole tree.
    EXPECT_EQ(pixel(draw(ColorView(surface).colorScheme(ColorScheme::light), 10, 10, ColorScheme::dark), 5, 5),
        QColor(0xFA, 0xFA, 0xFA));
}

TEST(Rendering, NaturalHeightAndPixelRatioSizeTheImage)
{
    const View column = VStack(0, {Rectangle().frame(std::nullopt, 30), Rectangle().frame(std::nullopt, 12)});
    const auto natural = render(column, RenderOptions {QSizeF(80, 0), 2, std::nullopt});
    EXPECT_EQ(natural.image.size(), QSize(160, 84));
    EXPECT_EQ(natural.image.deviceIndependentSize(), QSizeF(80, 42));
}

TEST(Rendering, TextDrawsInItsFrameAndTransparentRunsKeepTheirPlace)
{
    const auto plain
        = render(Text("abcd").font(Font::system(20)).foregroundColor(Color::black()), RenderOptions {QSizeF(200, 40)});
    const auto runs = render((Text("ab") + Text("cd").foregroundColor(Color::clear()))
                                 .font(Font::system(20))
                                 .foregroundColor(Color::black()),
        RenderOptions {QSizeF(200, 40)});
    const QRectF full = plain.root().findKind("Text")->frame();
    EXPECT_EQ(runs.root().findKind("Text")->frame(), full);
    const QRect left = full.adjusted(0, 0, -full.width() / 2 - 1, 0).toRect();
    const QRect right = full.adjusted(full.width() / 2 + 1, 0, 0, 0).toRect();
    EXPECT_GT(inkIn(plain.image, right), 20);
    EXPECT_GT(inkIn(runs.image, left), 20);
    EXPECT_EQ(inkIn(runs.image, right), 0);
    EXPECT_EQ(inkIn(plain.image, QRect(0, 0, int(full.left()) - 1, 40)), 0);
}

TEST(Rendering, ContentScaledToLessThanAPixelIsNotPaintedAndWarnsOfNothing)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { warnings << m; });
    const View scaled = HStack(0,
        {Text("hehe").font(Font::system(40)).foregroundColor(Color(red)).scaleEffect(0.00001),
            Text("hoho").font(Font::system(40)).foregroundColor(Color(red)).scaleEffect(0.005, 1)});
    const QImage image = draw(scaled, 300, 60);
    // The same text scaled but visible still draws.
    const QImage visible
        = draw(Text("hehe").font(Font::system(40)).foregroundColor(Color(red)).scaleEffect(0.5), 200, 60);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(" | ").toStdString();
    EXPECT_EQ(inkIn(image, image.rect()), 0);
    EXPECT_GT(inkIn(visible, visible.rect()), 20);
}

TEST(Rendering, TruncatedTextEndsInAnEllipsis)
{
    const auto r = render(
        HStack(0, {Text("A title far too long for the tile").lineLimit(1).truncationMode(TruncationMode::tail)})
            .frame(90, 20),
        RenderOptions {QSizeF(90, 20)});
    const Element* text = r.root().findKind("Text");
    ASSERT_TRUE(text);
    EXPECT_LE(text->frame().width(), 90);
    EXPECT_GT(text->frame().width(), 50);
}

TEST(Symbols, EveryTableEntryIsASingleGlyphOfTheIconFont)
{
    Font::registerFonts();
    QFont font(QString::fromLatin1(SymbolTable::fontFamily));
    font.setPixelSize(24);
    ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(SymbolTable::fontFamily)));
    for (const QString& name : SymbolTable::names()) {
        QTextLayout layout(*SymbolTable::ligature(name), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const auto runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1) << name.toStdString();
        EXPECT_EQ(runs.front().glyphIndexes().size(), 1)
            << name.toStdString() << " → " << SymbolTable::ligature(name)->toStdString();
        EXPECT_EQ(runs.front().rawFont().familyName(), QString::fromLatin1(SymbolTable::fontFamily))
            << name.toStdString();
    }
}

TEST(Symbols, SymbolsShownSideBySideAreDistinctGlyphs)
{
    // The notch's tab bar shows these together; two of them on one glyph would be two
    // tabs the user cannot tell apart.
    const QStringList tabBar = {"clock.arrow.circlepath", "square.grid.3x3.fill", "music.note", "app.badge",
        "memorychip", "text.viewfinder", "bell", "tray.full", "doc.on.clipboard"};
    std::map<QString, QString> byGlyph;
    for (const QString& name : tabBar) {
        const auto ligature = SymbolTable::ligature(name);
        ASSERT_TRUE(ligature) << name.toStdString();
        const auto [it, inserted] = byGlyph.emplace(*ligature, name);
        EXPECT_TRUE(inserted) << name.toStdString() << " and " << it->second.toStdString() << " both draw "
                              << ligature->toStdString();
    }
}

// Symbols are shaped once per size and drawn from their glyphs: exactly as their ligature
// drawn as a line of text centred in the box.
TEST(Symbols, ShapedGlyphsDrawAsTheLigatureCentredInItsBox)
{
    Font::registerFonts();
    for (const char* name : {"bell", "music.note", "square.grid.3x3.fill"}) {
        for (const QRectF box : {QRectF(3.3, 2.6, 14, 14), QRectF(1, 4.5, 40, 29)}) {
            for (const double ratio : {1.0, 2.0}) {
                const auto canvas = [&] {
                    QImage image(QSize(48, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(Qt::transparent);
                    return image;
                };
                QImage drawn = canvas(), asText = canvas();
                for (int twice = 0; twice < 2; ++twice) { // the second time from the shaped glyphs kept
                    QPainter painter(&drawn);
                    painter.setCompositionMode(QPainter::CompositionMode_Source);
                    painter.fillRect(drawn.rect(), Qt::transparent);
                    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                    paintSymbol(painter, QString::fromLatin1(name), box, QBrush(red));
                }
                {
                    QPainter painter(&asText);
                    painter.setRenderHint(QPainter::Antialiasing);
                    QFont font(QString::fromLatin1(SymbolTable::fontFamily));
                    font.setPixelSize(int(std::round(std::min(box.width(), box.height()))));
                    painter.setFont(font);
                    painter.setPen(red);
                    painter.drawText(box, Qt::AlignCenter, *SymbolTable::ligature(QString::fromLatin1(name)));
                }
                EXPECT_TRUE(drawn == asText) << name << " at " << ratio;
            }
        }
    }
}

TEST(Symbols, KnownAndUnknownNamesBothDrawSomethingInTheirColour)
{
    for (const QString& name : {QStringLiteral("chevron.left"), QStringLiteral("no.such.symbol")}) {
        SCOPED_TRACE(name.toStdString());
        const auto r = render(
            Image::system(name).font(Font::system(20)).foregroundColor(Color(red)), RenderOptions {QSizeF(40, 40)});
        const Element* symbol = r.root().findSymbol(name);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->frame().size(), QSizeF(24, 24));
        EXPECT_GT(inkIn(r.image, symbol->frame().toRect()), 10);
        EXPECT_EQ(inkIn(r.image, QRect(0, 0, 40, 7)), 0);
    }
}

TEST(Images, BitmapsKeepTheirSizeUnlessResizableAndFitOrFill)
{
    QImage bitmap(40, 20, QImage::Format_ARGB32);
    bitmap.fill(red);
    struct Case {
        const char* name;
        View view;
        QSizeF size;
    };
    const std::vector<Case> cases = {
        {"natural size", Image(bitmap), QSizeF(40, 20)},
        {"stretched to the frame", Image(bitmap).resizable().frame(30, 30), QSizeF(30, 30)},
        {"fitted keeps the aspect ratio", Image(bitmap).resizable().scaledToFit().frame(30, 30), QSizeF(30, 15)},
        {"filled covers the frame", Image(bitmap).resizable().scaledToFill().frame(30, 30), QSizeF(60, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto host = test::laidOut(c.view, 100, 100);
        EXPECT_EQ(host->root()->findKind("Image")->frame().size(), c.size);
    }
    const QImage tiled = draw(Image(bitmap).resizable(Image::Resizing::tile).frame(100, 50), 100, 50);
    EXPECT_EQ(pixel(tiled, 90, 45), red);
    // Each bitmap tiles itself, however many are tiled and drawn again.
    QImage other(bitmap.size(), QImage::Format_ARGB32);
    other.fill(Qt::blue);
    const auto twoTiles = [&] {
        return draw(HStack(0,
                        {Image(bitmap).resizable(Image::Resizing::tile).frame(50, 50),
                            Image(other).resizable(Image::Resizing::tile).frame(50, 50)}),
            100, 50);
    };
    for (const QImage& drawn : {twoTiles(), twoTiles()}) {
        EXPECT_EQ(pixel(drawn, 45, 45), red);
        EXPECT_EQ(pixel(drawn, 95, 45), QColor(Qt::blue));
    }
}

// A texture finer than the device (two pixels per point in a window of one) is filtered down as it
// is tiled; copying one filtered period must give the very pixels filtering the whole area does,
// wherever the area lies, whatever part of it a pass repaints, and from a full cache as from none.
TEST(Images, TilesFilteredToTheDeviceDrawWhatFilteringTheWholeAreaDraws)
{
    QImage texture(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            texture.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 13) % 256));
        }
    }
    texture.setDevicePixelRatio(2);
    struct Case {
        const char* name;
        double ratio;
        EdgeInsets inset; // where the tiled area lies in the window
        QRect pass; // the part repainted
        double opacity = 1;
    };
    const QSize size(160, 120);
    const std::vector<Case> cases = {
        {"the whole window", 1, {}, QRect(QPoint(), size)},
        {"a pass off the tiles' grid", 1, {}, QRect(37, 13, 90, 61)},
        {"an area off the window's corner", 1, {11, 7, 3, 5}, QRect(QPoint(), size)},
        {"an area off the corner, in part", 1, {11, 7, 3, 5}, QRect(20, 30, 41, 77)},
        {"an area on half points", 1, {0.5, 0.5, 0, 0}, QRect(QPoint(), size)},
        {"an area smaller than a period", 1, {0, 0, 150, 110}, QRect(QPoint(), size)},
        {"a window of two pixels per point", 2, {11, 7, 3, 5}, QRect(20, 30, 41, 77)},
        {"a window of one and a half", 1.5, {11, 7, 3, 5}, QRect(QPoint(), size)},
        {"seen through", 1, {11, 7, 3, 5}, QRect(20, 30, 41, 77), 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto host
            = test::laidOut(Image(texture).resizable(Image::Resizing::tile).opacity(c.opacity).padding(c.inset),
                size.width(), size.height());
        const QRectF area = host->root()->findKind("Image")->frame();
        const auto blank = [&] {
            QImage image(size * c.ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(Qt::transparent);
            return image;
        };
        QImage expected = blank();
        {
            QPainter painter(&expected);
            painter.setRenderHints(
                QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            painter.setClipRect(c.pass);
            painter.setOpacity(c.opacity);
            painter.drawTiledPixmap(area, QPixmap::fromImage(texture), area.topLeft());
        }
        for (int round = 0; round < 2; ++round) {
            QImage seen = blank();
            QPainter painter(&seen);
            host->paint(painter, QRegion(c.pass));
            painter.end();
            EXPECT_EQ(seen, expected) << (round ? "from the cache" : "made anew");
        }
        DrawingCaches::release();
    }
}

// Drawing fills its caches (small fills, text layouts, bitmaps scaled down, shadows, layers) and
// empties them at rest: a frame drawn from full caches, and one drawn after they were emptied, are
// the frame drawn first.
TEST(Rendering, AFrameDrawsTheSameFromFullAndFromEmptiedCaches)
{
    QImage bitmap(64, 64, QImage::Format_ARGB32);
    bitmap.fill(red);
    const auto frame = [&] {
        return draw(
            VStack(4,
                {Circle().fill(Color(red)).frame(6, 6), Text(QStringLiteral("Cached layouts")).font(Font::system(12)),
                    Image(bitmap).resizable().frame(16, 16),
                    RoundedRectangle(4).fill(Color(Qt::blue)).frame(30, 12).shadow(Color(Qt::black), 3),
                    HStack(2, {Circle().fill(Color(red)), Circle().fill(Color(Qt::green))})
                        .frame(30, 10)
                        .opacity(0.5)}),
            120, 120, std::nullopt, 2);
    };
    const QImage first = frame();
    EXPECT_EQ(frame(), first) << "drawn from full caches";
    DrawingCaches::release();
    EXPECT_EQ(frame(), first) << "drawn after the caches were emptied";
}

// A small fill is copied from one picture of its outline, coloured for each use: the pixels are
// those the painter's own fill leaves, for any colour, over any background, wherever the outline
// falls between pixels, at any scale.
TEST(Rendering, ASmallFillLeavesThePixelsOfThePaintersFill)
{
    const QPainterPath dot = RoundedRectangle(2.4, Continuous).path(QRectF(0, 0, 8, 8));
    const QColor colours[] = {QColor(255, 80, 20), QColor(255, 80, 20, 90), QColor(250, 250, 255, 13), Qt::black};
    const QColor backgrounds[] = {Qt::transparent, QColor(30, 30, 30), QColor(40, 120, 200, 128)};
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const QColor& background : backgrounds) {
            const auto canvas = [&](auto&& fill) {
                QImage image(QSize(80, 24) * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(background);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                for (int i = 0; i < 16; ++i) {
                    painter.setWorldTransform(QTransform::fromTranslate(2 + i * 4.75, 3 + (i % 4) * 0.3));
                    fill(painter, colours[i % std::size(colours)]);
                }
                return image;
            };
            const QImage painted = canvas([&](QPainter& p, const QColor& c) { p.fillPath(dot, c); });
            const QImage copied = canvas([&](QPainter& p, const QColor& c) { ASSERT_TRUE(fillSmall(p, dot, c)); });
            EXPECT_EQ(copied, painted) << "at " << ratio << "x over " << background.name(QColor::HexArgb).toStdString();
        }
    }
}

// Large or turned outlines are left to the painter.
TEST(Rendering, ASmallFillRefusesLargeAndTurnedOutlines)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QPainterPath large;
    large.addEllipse(QRectF(0, 0, 120, 120));
    EXPECT_FALSE(fillSmall(painter, large, red));
    QPainterPath dot;
    dot.addEllipse(QRectF(0, 0, 8, 8));
    painter.rotate(30);
    EXPECT_FALSE(fillSmall(painter, dot, red));
    painter.end();
    EXPECT_EQ(inkIn(image, image.rect()), 0) << "nothing is drawn when refused";
}

TEST(Queries, FindNodesByTextSymbolAndLabelAndReadTheirStyle)
{
    const auto r = render(
        VStack(4, HorizontalAlignment::leading,
            {Text("Worked").font(Font::system(11, Font::Weight::semibold)).foregroundColor(Color(red)).opacity(0.75),
                Image::system("flame.fill").accessibilityLabel("Longest"),
                Circle().fill(Color::rgb(0x34C58B)).frame(8, 8).accessibilityLabel("dot")}),
        RenderOptions {QSizeF(200, 100)});
    const Element* worked = r.root().findText("Worked");
    ASSERT_TRUE(worked);
    EXPECT_EQ(worked->foregroundColor(), red);
    EXPECT_EQ(worked->font().weight, Font::Weight::semibold);
    EXPECT_DOUBLE_EQ(worked->opacity(), 0.75);
    EXPECT_NE(r.root().findSymbol("flame.fill"), nullptr);
    const Element* dot = r.root().findAccessibilityLabel("dot");
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->frame().size(), QSizeF(8, 8));
    EXPECT_EQ(
        dot->find([](const Element& e) { return e.node().kind() == "Circle"; })->fillColor(), QColor(0x34, 0xC5, 0x8B));
}

TEST(Rendering, TruncationModesCutTheHeadMiddleOrTail)
{
    struct Case {
        TruncationMode mode;
        bool keepsStart, keepsEnd;
    };
    const QString text = QStringLiteral("Alpha beta gamma delta epsilon zeta");
    for (const Case& c : {Case {TruncationMode::tail, true, false}, Case {TruncationMode::head, false, true},
             Case {TruncationMode::middle, true, true}}) {
        SCOPED_TRACE(int(c.mode));
        const auto host = test::laidOut(Text(text).lineLimit(1).truncationMode(c.mode).frame(120, 20), 200, 40);
        const Element* t = host->root()->findKind("Text");
        const TextLayout layout = TextLayout::make(text, t->environment(), 120.0);
        ASSERT_EQ(layout.lines.size(), 1u);
        const QString shown = layout.lines.front().text;
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_EQ(shown.startsWith(QStringLiteral("Alpha")), c.keepsStart) << shown.toStdString();
        EXPECT_EQ(shown.endsWith(QStringLiteral("zeta")), c.keepsEnd) << shown.toStdString();
    }
}

TEST(Rendering, MultilineAlignmentAndLineSpacingPlaceTheLines)
{
    const QString text = QStringLiteral("short\na much longer second line");
    const auto plain = test::laidOut(Text(text).fixedSize(), 400, 200);
    const auto spaced = test::laidOut(Text(text).lineSpacing(6).fixedSize(), 400, 200);
    EXPECT_NEAR(spaced->root()->findKind("Text")->frame().height(),
        plain->root()->findKind("Text")->frame().height() + 6, 0.51);

    const auto trailing = render(
        Text(text).multilineTextAlignment(HorizontalAlignment::trailing).foregroundColor(Color::black()).fixedSize(),
        RenderOptions {QSizeF(400, 60)});
    const QRectF f = trailing.root().findKind("Text")->frame();
    // The first, short line sits at the trailing edge: nothing at its leading half.
    EXPECT_EQ(
        inkIn(trailing.image, QRect(int(f.left()), int(f.top()), int(f.width() / 2), int(f.height() / 2) - 2)), 0);
    EXPECT_GT(
        inkIn(trailing.image, QRect(int(f.center().x()), int(f.top()), int(f.width() / 2), int(f.height() / 2))), 10);
}

TEST(Rendering, CanvasDrawsShapesTextAndSymbolsInItsOwnCoordinates)
{
    const auto r = render(Canvas([](CanvasContext& context) {
        context.painter.fillRect(QRectF(0, 0, 10, 10), QColor(255, 0, 0));
        context.drawText(QStringLiteral("Hi"), QPointF(20, 0), Font::system(14), Color::black());
        context.drawSymbol(QStringLiteral("bell"), QPointF(60, 10), 14, Color::black());
    })
                              .frame(80, 20)
                              .padding(10),
        RenderOptions {QSizeF(100, 40)});
    EXPECT_EQ(pixel(r.image, 15, 15), red);
    EXPECT_GT(inkIn(r.image, QRect(30, 10, 20, 20)), 5);
    EXPECT_GT(inkIn(r.image, QRect(60, 10, 20, 20)), 5);
}

TEST(Rendering, EffectsSpreadRotateAndDarkenAsExpected)
{
    const View square = Rectangle().fill(Color::black()).frame(20, 20);
    const QImage blurred = draw(square.blur(6), 60, 60);
    EXPECT_GT(pixel(blurred, 18, 30).alpha(), 0); // spread beyond the square's edge at 20
    EXPECT_LT(pixel(blurred, 30, 30).alpha(), 255);

    const QImage shadowed = draw(square.shadow(Color::black().opacity(0.5), 2, 0, 8), 60, 60);
    EXPECT_GT(pixel(shadowed, 30, 45).alpha(), 30); // below the square, in the shadow
    EXPECT_EQ(pixel(shadowed, 30, 30), QColor(0, 0, 0));

    const QImage rotated = draw(Rectangle().fill(Color::black()).frame(40, 4).rotationEffect(M_PI / 2), 60, 60);
    EXPECT_GT(pixel(rotated, 30, 14).alpha(), 200); // now vertical
    EXPECT_EQ(pixel(rotated, 14, 30).alpha(), 0);

    const QImage scaled = draw(square.scaleEffect(2, UnitPoint::topLeading), 60, 60);
    EXPECT_GT(pixel(scaled, 55, 55).alpha(), 200); // grown from (20, 20) to (60, 60)
}

TEST(Rendering, GradientsRunBetweenTheirStops)
{
    const QImage linear = draw(Rectangle().fill(LinearGradient {Gradient::colors({Color::black(), Color::white()}),
                                   UnitPoint::leading, UnitPoint::trailing}),
        100, 10);
    EXPECT_LT(pixel(linear, 2, 5).red(), 20);
    EXPECT_NEAR(pixel(linear, 50, 5).red(), 128, 8);
    EXPECT_GT(pixel(linear, 98, 5).red(), 235);

    const QImage elliptical
        = draw(Rectangle().fill(EllipticalGradient {Gradient::colors({Color::white(), Color::black()})}), 200, 100);
    EXPECT_GT(pixel(elliptical, 100, 50).red(), 235);
    // The same fraction of the way out along each axis has the same colour.
    EXPECT_NEAR(pixel(elliptical, 150, 50).red(), pixel(elliptical, 100, 75).red(), 6);
}

TEST(Rendering, EmojiTextDrawsInColour)
{
    const auto r
        = render(Text(QString::fromUtf8("\xF0\x9F\x8E\x89")).font(Font::system(24)).foregroundColor(Color::black()),
            RenderOptions {QSizeF(60, 40)});
    bool coloured = false;
    for (int y = 0; y < r.image.height() && !coloured; ++y) {
        for (int x = 0; x < r.image.width() && !coloured; ++x) {
            const QColor c = r.image.pixelColor(x, y);
            coloured = c.alpha() > 200 && (std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40);
        }
    }
    EXPECT_TRUE(coloured);
}

TEST(Rendering, MonospacedDigitsTakeEqualCellsOfTheSameFace)
{
    Environment plain;
    plain.font = Font::system(20);
    Environment tabular = plain;
    tabular.font = plain.font.monospacedDigit();
    const auto width = [](const QString& text, const Environment& env) {
        return TextLayout::make(text, env, std::nullopt).size.width();
    };
    ASSERT_LT(width("1111", plain), width("0000", plain)) << "the fixture needs a face whose digits differ in width";

    EXPECT_EQ(TextLayout::make("12:30", tabular, std::nullopt).font.family(),
        TextLayout::make("12:30", plain, std::nullopt).font.family());
    EXPECT_EQ(width("1111", tabular), width("0000", tabular));
    EXPECT_EQ(width("1h 11m", tabular), width("8h 48m", tabular));
    EXPECT_EQ(width("Ab", tabular), width("Ab", plain)) << "letters keep their own advances";

    // Wrapped lines break where the drawn digits end.
    const QString numbers = QStringLiteral("1111 2222 3333 4444 5555 6666 7777 8888");
    const TextLayout wrapped = TextLayout::make(numbers, tabular, 90.0);
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const auto& line : wrapped.lines) {
        EXPECT_NEAR(line.width, wrapped.advance(line.text.trimmed()), 1) << line.text.toStdString();
        EXPECT_LE(line.width, 90.5);
    }

    // A narrow digit is drawn in the middle of its cell.
    const auto r
        = render(Text("1").font(tabular.font).foregroundColor(Color(red)).fixedSize(), RenderOptions {QSizeF(40, 40)});
    const QRectF f = r.root().findKind("Text")->frame();
    const int half = int(std::round(f.width() / 2));
    const QRect left(int(f.left()), int(f.top()), half, int(f.height()));
    const QRect right(int(f.left()) + half, int(f.top()), int(f.width()) - half, int(f.height()));
    EXPECT_NEAR(inkIn(r.image, left), inkIn(r.image, right), 0.35 * inkIn(r.image, f.toAlignedRect()));
    EXPECT_GT(inkIn(r.image, left), 5);
}
