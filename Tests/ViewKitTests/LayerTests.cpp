// Offscreen layers: at a pixel ratio of their own they land where the target's own would, and
// their blur is the one its definition gives.
#include "ViewKit/Layer.h"

#include "ReferenceBlur.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

using namespace viewkit;

namespace {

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

} // namespace
