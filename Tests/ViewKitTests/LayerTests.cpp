// Offscreen layers: at a pixel ratio of their own they land where the target's own would, their
// blur is the one its definition gives (also where the blur skips what it cannot reach), a part
// drawn again looks as in a whole frame, and a rounded clip cut into pieces draws what one
// clipped layer draws.
#include "ViewKit/BoxBlur.h"
#include "ViewKit/Layer.h"
#include "ViewKit/OutlinePieces.h"
#include "ViewKit/Shape.h"
#include "ViewKit/ShapeStyle.h"

#include "ReferenceBlur.h"
#include "Support/ImageDifference.h"
#include "ViewKitTesting.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace viewkit;

namespace {

// The 120×110-point canvas the clip tests draw on, at `ratio` device pixels a point.
QImage canvas(double ratio, const QColor& fill)
{
    QImage image(QSize(120, 110) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

TEST(Layer, ACoarseLayerIsDrawnBackInPlaceAtItsSize)
{
    for (const double ratio : {2.0, 1.0, 0.5}) {
        QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
        target.setDevicePixelRatio(2);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.translate(10, 20);
        Layer layer(painter, QRectF(0, 0, 60, 60), ratio);
        layer.paint([](QPainter& p) { p.fillRect(QRectF(20, 10, 20, 30), Qt::red); });
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        layer.drawInto(painter);
        painter.end();
        // The rectangle covers points (30…50, 30…60) of the target: pixels (60…100, 60…120).
        const auto alpha = [&](int x, int y) { return target.pixelColor(x, y).alpha(); };
        EXPECT_EQ(alpha(80, 90), 255) << ratio;
        EXPECT_EQ(alpha(62, 62), 255) << ratio;
        EXPECT_EQ(alpha(97, 117), 255) << ratio;
        EXPECT_EQ(alpha(56, 90), 0) << ratio;
        EXPECT_EQ(alpha(104, 90), 0) << ratio;
        EXPECT_EQ(alpha(80, 124), 0) << ratio;
    }
}

TEST(Layer, BlurTakesTheMeanOfEveryWindowThreeTimesOver)
{
    // Hard edges, colours and translucency, some of it cut by the picture's edges.
    const auto draw = [](QPainter& p) {
        p.fillRect(QRectF(-5, 8, 30, 20), QColor(255, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 120, 255, 160));
        p.drawEllipse(QRectF(18, 2, 36, 40));
        p.fillRect(QRectF(40, 30, 40, 6), QColor(20, 200, 40, 90));
    };
    for (const auto& [radius, ratio] : {std::pair {1.0, 1.0}, {2.5, 2.0}, {6.0, 1.0}, {4.0, 2.0}}) {
        QImage blurred(QSize(60, 50) * ratio, QImage::Format_ARGB32_Premultiplied);
        blurred.setDevicePixelRatio(ratio);
        blurred.fill(Qt::transparent);
        QImage expected = blurred.copy();
        {
            QPainter painter(&blurred);
            Layer layer(painter, QRectF(0, 0, 60, 50));
            layer.paint(draw);
            layer.blur(radius);
            layer.drawInto(painter);
        }
        {
            QPainter painter(&expected);
            painter.setRenderHints(
                QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            draw(painter);
        }
        test::referenceBlur(expected, int(std::round(radius * ratio)));
        EXPECT_TRUE(blurred == expected) << radius << " at " << ratio;
    }
}

// A clipped layer keeps of each pixel the share of it the outline covers, as a mask of the outline
// drawn over the layer would: inside whole, outside nothing, along the edge in part, whether the
// outline is turned or scaled, reaches past the layer, or crosses itself (filled where it winds).
TEST(Layer, AClipKeepsOfEachPixelTheShareTheOutlineCovers)
{
    QPainterPath star;
    star.setFillRule(Qt::WindingFill);
    for (int i = 0; i < 5; ++i) {
        const double angle = -M_PI / 2 + i * 4 * M_PI / 5;
        const QPointF point(50 + 45 * std::cos(angle), 45 + 45 * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(6.3, 4.7, 80, 70), 18, 18);
    QPainterPath past;
    past.addEllipse(QRectF(-30, 20, 110, 90));
    const struct {
        const char* name;
        QPainterPath outline;
        QTransform transform;
    } cases[] = {
        {"rounded rectangle", rounded, QTransform()},
        {"turned and scaled", rounded, QTransform().translate(40, 10).rotate(25).scale(0.8, 1.1)},
        {"reaching past the layer", past, QTransform()},
        {"crossing itself", star, QTransform()},
    };
    const auto draw = [](QPainter& p) {
        p.fillRect(QRectF(0, 0, 100, 90), QColor(0x2F, 0x86, 0xE8));
        p.setBrush(QColor(247, 137, 46, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(20, 30, 60, 40));
    };
    for (const auto& c : cases) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const auto blank = [&] { return canvas(ratio, Qt::transparent); };
            QImage clipped = blank();
            {
                QPainter painter(&clipped);
                painter.setTransform(c.transform);
                Layer layer(painter, QRectF(0, 0, 100, 90));
                layer.paint(draw);
                layer.clipTo(c.outline);
                layer.drawInto(painter);
            }
            QImage expected = blank();
            {
                QPainter painter(&expected);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
                painter.setTransform(c.transform);
                draw(painter);
            }
            QImage mask = blank();
            {
                QPainter painter(&mask);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setTransform(c.transform);
                painter.fillPath(c.outline, Qt::black);
            }
            {
                QPainter painter(&expected);
                painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
                painter.drawImage(0, 0, mask);
            }
            // Rounding of the two ways of weighing an edge pixel by its coverage.
            EXPECT_LE(largestDifference(clipped, expected), 2);
        }
    }
}

// Every pixel the outline covers in part lies in a curved piece, and every pixel of the inside
// is covered whole: the inside can be drawn under a plain clip without losing an edge.
TEST(OutlinePieces, OnlyCurvedPiecesHoldPixelsTheOutlineCoversInPart)
{
    const auto outline
        = [](Shape shape, QRectF rect, QTransform transform = {}) { return transform.map(shape.path(rect)); };
    const struct {
        const char* name;
        QPainterPath outline;
    } cases[] = {
        {"bottom corners rounded", outline(UnevenRoundedRectangle(0, 14, 14, 0, Continuous), QRectF(7, 3, 90, 60))},
        {"every corner rounded", outline(RoundedRectangle(9), QRectF(0, 0, 100, 80))},
        {"uneven corners", outline(UnevenRoundedRectangle(3, 20, 0, 11), QRectF(12, 5, 70, 90))},
        {"a capsule", outline(Capsule(), QRectF(4, 30, 110, 36))},
        {"scaled from a fraction",
            outline(RoundedRectangle(10, Continuous), QRectF(2.5, 1.25, 50, 40), QTransform::fromScale(2, 4))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<OutlinePieces> pieces = OutlinePieces::of(c.outline);
        ASSERT_TRUE(pieces);
        EXPECT_FALSE(pieces->inside.intersects(pieces->curved));
        QImage coverage(130, 180, QImage::Format_ARGB32_Premultiplied);
        coverage.fill(Qt::transparent);
        {
            QPainter painter(&coverage);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(c.outline, Qt::black);
        }
        for (int y = 0; y < coverage.height(); ++y) {
            for (int x = 0; x < coverage.width(); ++x) {
                const int alpha = qAlpha(coverage.pixel(x, y));
                if (pieces->inside.contains(QPoint(x, y))) {
                    ASSERT_EQ(alpha, 255) << x << "," << y << " inside";
                } else if (alpha > 0) {
                    ASSERT_TRUE(pieces->curved.contains(QPoint(x, y))) << x << "," << y << " covered " << alpha;
                }
            }
        }
    }
}

// Outlines a plain clip and a few corner layers cannot draw are left to one layer of the whole.
TEST(OutlinePieces, OutlinesOtherThanRoundedRectanglesOnWholeUnitsAreNotCut)
{
    QPainterPath twoParts = RoundedRectangle(6).path(QRectF(0, 0, 40, 40));
    twoParts.addRect(QRectF(50, 0, 20, 20));
    const struct {
        const char* name;
        QPainterPath outline;
    } cases[] = {
        {"a side off whole units", RoundedRectangle(8).path(QRectF(0.5, 0, 60, 40))},
        {"turned", QTransform().rotate(20).map(RoundedRectangle(8).path(QRectF(0, 0, 60, 40)))},
        {"a circle, all curve", Circle().path(QRectF(0, 0, 50, 50))},
        {"two parts", twoParts},
        {"a slanted side", Path([](const QRectF& r) {
             QPainterPath p(r.topLeft());
             p.lineTo(r.topRight());
             p.lineTo(r.bottomRight() - QPointF(20, 0));
             p.lineTo(r.bottomLeft());
             p.closeSubpath();
             return p;
         }).path(QRectF(0, 0, 60, 40))},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(OutlinePieces::of(c.outline)) << c.name;
}

} // namespace

namespace {

// Content with hard edges and colours for every effect drawn through a layer.
View pattern()
{
    return ZStack({
        ColorView(Color::rgb(0x2F86E8)),
        Circle().fill(Color::rgb(0xF7892E)).frame(70, 50).offset(-20, 10),
        Rectangle().fill(Color::rgb(0x30C050).opacity(0.6)).frame(30, 90).offset(25, -5),
    });
}

// A frame that draws part of the scene again draws there what a whole frame draws, whichever
// effect fills a layer: effects read what lies just outside the part (a blur) as before.
TEST(Layer, APartDrawnAgainMatchesTheWholeFrame)
{
    const struct {
        const char* name;
        View view;
    } cases[] = {
        {"rounded clip", pattern().clipShape(RoundedRectangle(24))},
        {"blur", pattern().blur(6)},
        {"mask", pattern().mask(Circle().fill(Color::black()))},
        {"blend mode", pattern().blendMode(BlendMode::multiply)},
        {"clip in a blur", pattern().clipShape(Circle()).blur(3)},
    };
    const QRectF part(37, 41, 46, 29);
    for (const auto& c : cases) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const auto host = test::laidOut(c.view.frame(120, 110), 120, 110);
            const auto paint = [&](std::optional<QRectF> area) {
                QImage image(QSize(120, 110) * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                QPainter painter(&image);
                host->paint(painter, area);
                return image;
            };
            const QImage whole = paint(std::nullopt);
            const QImage again = paint(part);
            const QRect pixels((part.topLeft() * ratio).toPoint(), (part.size() * ratio).toSize());
            EXPECT_EQ(again.copy(pixels), whole.copy(pixels));
        }
    }
}

// A transition's wide blur drawn from a half-resolution picture looks as the full one: the blur
// smooths away what the finer picture adds. A part drawn again through the coarse picture matches
// the whole frame, as its pixels keep their grid wherever the part lies.
TEST(Layer, AWideBlurFromACoarsePictureLooksAsTheFullOneAndDrawsAPartAgainAlike)
{
    const QRectF part(37, 41, 46, 29);
    for (const double radius : {3.0, 6.0, 8.0}) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(radius) + " at " + std::to_string(ratio));
            // Off the coarse grid: the content lies at half points.
            const auto host = test::laidOut(pattern().frame(61, 51).clipShape(Rectangle()), 120, 110);
            const auto paint = [&](bool coarse, std::optional<QRectF> area) {
                QImage image = canvas(ratio, Qt::white);
                QPainter painter(&image);
                if (area)
                    painter.setClipRect(*area);
                paintBlurred(
                    *host->root(), painter, radius, coarse ? Layer::Resolution::half : Layer::Resolution::full);
                return image;
            };
            const QImage coarse = paint(true, std::nullopt);
            // An eighth of a channel's range at most, where an edge falls inside a coarse pixel.
            EXPECT_LE(largestDifference(coarse, paint(false, std::nullopt)), 32);
            const QRect pixels((part.topLeft() * ratio).toPoint(), (part.size() * ratio).toSize());
            EXPECT_EQ(paint(true, part).copy(pixels), coarse.copy(pixels));
        }
    }
}

// A blur inside a transition's blur is taken into the transition's one blur of its picture: the
// frame looks as the two blurs drawn in turn, wherever the inner one lies and however it is scaled.
TEST(Layer, ABlurInsideATransitionsBlurLooksAsTheTwoInTurn)
{
    const struct {
        const char* name;
        double outer;
        double inner;
        double scale;
    } cases[] = {
        {"alike", 8, 8, 1},
        {"a wide one inside", 4, 10, 1},
        {"inside a scaled part", 6, 6, 0.94},
    };
    for (const auto& c : cases) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const View inner
                = pattern().frame(61, 51).clipped().blur(c.inner).scaleEffect(c.scale, c.scale, UnitPoint::top);
            const auto host = test::laidOut(ZStack({Color::rgb(0xE0E0E0).opacity(0.5), inner}).padding(30), 120, 110);
            const auto paint = [&](Layer::Resolution resolution, const Element& content) {
                QImage image = canvas(ratio, Qt::white);
                QPainter painter(&image);
                paintBlurred(content, painter, c.outer, resolution);
                return image;
            };
            // The picture a settled blur draws is its own: it blurs what it holds, then is blurred.
            const QImage inTurn = paint(Layer::Resolution::full, *host->root());
            const QImage once = paint(Layer::Resolution::half, *host->root());
            // As close as the coarse picture of the transition's blur alone comes to the full one.
            EXPECT_LE(largestDifference(once, inTurn), 32);
            // The inner blur counts: without it the frame is sharper.
            const auto sharp = test::laidOut(
                ZStack({Color::rgb(0xE0E0E0).opacity(0.5),
                           pattern().frame(61, 51).clipped().scaleEffect(c.scale, c.scale, UnitPoint::top)})
                    .padding(30),
                120, 110);
            EXPECT_GT(largestDifference(paint(Layer::Resolution::half, *sharp->root()), inTurn),
                largestDifference(once, inTurn));
        }
    }
}

// A rounded clip drawn as plain-clipped inside and clipped corner layers looks as the content
// drawn whole, masked by the outline: over what lies behind, scaled, translucent, at each ratio.
TEST(Layer, ARoundedClipDrawnInPiecesMatchesTheClippedWhole)
{
    const auto translucent = [] { return pattern().opacity(0.7); };
    const struct {
        const char* name;
        View view;
        Shape shape;
        QRectF frame;
    } cases[] = {
        {"bottom corners", pattern(), UnevenRoundedRectangle(0, 22, 22, 0, Continuous), QRectF(10, 0, 100, 90)},
        {"all corners, translucent", translucent(), RoundedRectangle(16), QRectF(10, 10, 100, 90)},
        {"content scaled", pattern().scaleEffect(0.9), RoundedRectangle(12), QRectF(10, 10, 100, 90)},
        {"placed on a fraction", pattern(), RoundedRectangle(14, Continuous), QRectF(10.5, 10.25, 100, 90)},
    };
    for (const auto& c : cases) {
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(ratio));
            const auto blank = [&] { return canvas(ratio, QColor(90, 20, 120, 140)); };
            const auto placed = [&](View view) {
                return view.frame(c.frame.width(), c.frame.height())
                    .offset(c.frame.x(), c.frame.y())
                    .frame(120, 110, Alignment::topLeading);
            };
            QImage pieces = blank();
            {
                const auto host = test::laidOut(placed(c.view.clipShape(c.shape)), 120, 110);
                QPainter painter(&pieces);
                host->paint(painter);
            }
            // The content in a layer of its own, cut by a mask of the outline on whole units.
            QImage content(pieces.size(), QImage::Format_ARGB32_Premultiplied);
            content.setDevicePixelRatio(ratio);
            content.fill(Qt::transparent);
            {
                const auto host = test::laidOut(placed(c.view), 120, 110);
                QPainter painter(&content);
                host->paint(painter);
                const QRectF onUnits(QPointF(std::round(c.frame.left()), std::round(c.frame.top())),
                    QPointF(std::round(c.frame.right()), std::round(c.frame.bottom())));
                QPainterPath outside;
                outside.addRect(QRectF(0, 0, 120, 110));
                outside.addPath(c.shape.path(onUnits));
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.fillPath(outside, Qt::black);
            }
            QImage expected = blank();
            {
                QPainter painter(&expected);
                painter.drawImage(0, 0, content);
            }
            EXPECT_LE(largestDifference(pieces, expected), 2);
        }
    }
}

} // namespace

// The blur changes only what its three passes reach: a picture with wide empty margins, a thin
// band, scattered drawings or drawings against its edges comes out as the blur of the whole
// picture by its definition, and the bytes past each row are left alone.
namespace {

// A picture to blur and what is drawn in it.
struct BlurCase {
    const char* name;
    QSize size;
    std::function<void(QPainter&)> draw;
};

} // namespace

TEST(BoxBlur, BlursOnlyWhatItsPassesReachAndGivesThePixelsOfTheWholePicture)
{
    const BlurCase cases[] = {
        {"nothing drawn", {90, 40}, [](QPainter&) {}},
        {"a small mark in wide margins", {120, 90}, [](QPainter& p) { p.fillRect(58, 40, 5, 3, QColor(200, 90, 40)); }},
        {"a thin band across", {140, 60},
            [](QPainter& p) {
                p.setPen(QPen(QColor(80, 160, 255, 140), 1.3));
                p.drawLine(QPointF(-4, 30.4), QPointF(150, 33.1));
            }},
        {"marks far apart", {160, 100},
            [](QPainter& p) {
                p.fillRect(10, 8, 3, 3, QColor(255, 255, 255));
                p.fillRect(140, 85, 6, 2, QColor(0, 255, 0, 120));
            }},
        {"against every edge", {70, 50},
            [](QPainter& p) {
                p.fillRect(0, 20, 2, 4, QColor(255, 0, 0));
                p.fillRect(68, 5, 2, 9, QColor(0, 0, 255, 200));
                p.fillRect(30, 0, 7, 1, QColor(30, 30, 30));
                p.fillRect(12, 49, 40, 1, QColor(250, 200, 0, 60));
            }},
        {"a single faint pixel", {64, 64}, [](QPainter& p) { p.fillRect(31, 33, 1, 1, QColor(0, 0, 0, 1)); }},
    };
    for (const BlurCase& c : cases) {
        for (const int radius : {1, 3, 7, 12}) {
            // One padding pixel past each row, which the blur must neither read nor write.
            const QRgb padding = qRgba(1, 2, 3, 4);
            QImage wide(c.size + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
            wide.fill(padding);
            QImage picture(wide.bits(), c.size.width(), c.size.height(), int(wide.bytesPerLine()),
                QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < c.size.height(); ++y)
                std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), c.size.width(), 0);
            {
                QPainter painter(&picture);
                c.draw(painter);
            }
            QImage expected = picture.copy();
            test::referenceBlur(expected, radius);

            boxBlur(wide.bits(), wide.bytesPerLine(), c.size.width(), c.size.height(), 4, radius);

            EXPECT_TRUE(picture.copy() == expected) << c.name << ", radius " << radius;
            for (int y = 0; y < c.size.height(); ++y)
                EXPECT_EQ(reinterpret_cast<const QRgb*>(wide.constScanLine(y))[c.size.width()], padding)
                    << c.name << ", radius " << radius << ", row " << y;
        }
    }
}
