// Offscreen layers at a pixel ratio of their own land where the target's own would.
#include "ViewKit/Layer.h"

#include <QImage>
#include <QPainter>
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

} // namespace
