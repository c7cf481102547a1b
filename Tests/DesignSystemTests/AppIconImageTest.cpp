// The application's own icon: a rounded tile on a clear ground, with the notch dark at its top.
#include "DesignSystemTesting.h"

#include "Ostrel/DesignSystem/AppIconImage.h"

#include <QPainter>

#include <gtest/gtest.h>

using ostrel::AppIconImage;
using ostrel::test::galleryPath;

TEST(AppIconImageTest, ARoundedTileWithTheNotchOnAClearGround)
{
    const QImage& icon = AppIconImage::image();
    ASSERT_EQ(icon.size(), QSize(AppIconImage::side, AppIconImage::side));
    ASSERT_TRUE(icon.save(galleryPath(QStringLiteral("app-icon.png"))));

    const auto at = [&](double x, double y) { return icon.pixelColor(int(x * icon.width()), int(y * icon.height())); };
    EXPECT_EQ(at(0.01, 0.01).alpha(), 0) << "the corners stay clear, so the tile reads as rounded";
    EXPECT_EQ(at(0.08, 0.08).alpha(), 0);
    EXPECT_EQ(at(0.5, 0.45).alpha(), 255);
    EXPECT_GT(at(0.5, 0.45).red(), 150) << "the tile is warm";
    EXPECT_LT(at(0.5, 0.12).lightness(), 40) << "the notch hangs dark from the top edge";
    EXPECT_GT(at(0.5, 0.655).lightness(), 220) << "the resting line under it is light";
}

TEST(AppIconImageTest, WindowsCarryTheIconAtTheSizesTaskBarsShow)
{
    const QIcon icon = AppIconImage::windowIcon();
    QList<QSize> sizes;
    for (const int side : AppIconImage::windowIconSides)
        sizes << QSize(side, side);
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage shown = icon.pixmap(size).toImage();
        ASSERT_EQ(shown.size(), size);
        EXPECT_EQ(shown.pixelColor(0, 0).alpha(), 0) << size.width();
        EXPECT_GT(shown.pixelColor(size.width() / 2, size.height() * 45 / 100).red(), 150) << size.width();
    }

    // Each size side by side, for the gallery.
    QImage sheet(16 + 32 + 48 + 64 + 5 * 8, 64 + 16, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter painter(&sheet);
    int x = 8;
    for (const QSize& size : sizes) {
        painter.drawPixmap(x, 8 + 64 - size.height(), icon.pixmap(size));
        x += size.width() + 8;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(galleryPath(QStringLiteral("app-window-icons.png"))));
}
