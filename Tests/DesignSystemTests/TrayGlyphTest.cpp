// The tray item's symbols: drawn at build time exactly as the running program would draw them.
#include "DesignSystemTesting.h"

#include "Ostrel/DesignSystem/TrayGlyph.h"
#include "Support/ImageDifference.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using ostrel::TrayGlyph;

namespace {

const QString artFolder = QStringLiteral(TAVRIN_BINARY_DIR "/Resources/Tray");

} // namespace

TEST(TrayGlyphTest, TheProgramHoldsEveryTraySymbolAsItDrawsIt)
{
    ASSERT_EQ(TrayGlyph::folder(), QStringLiteral(":/Tray")) << "the symbols are among the program's resources";
    for (const char* name : TrayGlyph::symbols) {
        const QString symbol = QString::fromLatin1(name);
        QFile file(QDir(*TrayGlyph::folder()).filePath(TrayGlyph::fileName(symbol)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll(), TrayGlyph::pixels(symbol)) << name;
        const QIcon fromFolder = TrayGlyph::icon(symbol);
        const QIcon drawn = TrayGlyph::icon(symbol, std::nullopt);
        for (const int side : TrayGlyph::sides) {
            const QImage expected = TrayGlyph::draw(symbol, side);
            ASSERT_EQ(expected.size(), QSize(side, side));
            EXPECT_EQ(largestDifference(fromFolder.pixmap(side).toImage(), expected), 0) << name << " " << side;
            EXPECT_EQ(largestDifference(drawn.pixmap(side).toImage(), expected), 0) << name << " " << side;
            // A light glyph with a dark edge: both show.
            int light = 0;
            int dark = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    const QColor c = expected.pixelColor(x, y);
                    light += c.alpha() > 200 && c.lightness() > 200;
                    dark += c.alpha() > 60 && c.lightness() < 60;
                }
            }
            EXPECT_GT(light, 0) << name << " " << side;
            EXPECT_GT(dark, 0) << name << " " << side;
        }
    }
}

// The symbols at every side, on a light panel and on a dark one, for the gallery.
TEST(TrayGlyphTest, DrawsASheetOfTheTraySymbolsOnLightAndDarkPanels)
{
    const int cell = 56;
    QImage sheet(cell * int(std::size(TrayGlyph::sides)), cell * 2 * int(std::size(TrayGlyph::symbols)),
        QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sheet);
    int row = 0;
    for (const char* name : TrayGlyph::symbols) {
        const QIcon icon = TrayGlyph::icon(QString::fromLatin1(name), artFolder);
        for (const QColor& panel : {QColor(0xEC, 0xEC, 0xEC), QColor(0x24, 0x24, 0x28)}) {
            for (int column = 0; column < int(std::size(TrayGlyph::sides)); ++column) {
                const int side = TrayGlyph::sides[column];
                const QRect box(column * cell, row * cell, cell, cell);
                painter.fillRect(box, panel);
                painter.drawPixmap(box.center() - QPoint(side / 2, side / 2), icon.pixmap(side));
            }
            ++row;
        }
    }
    painter.end();
    EXPECT_TRUE(sheet.save(ostrel::test::galleryPath(QStringLiteral("tray-symbols.png"))));
}

TEST(TrayGlyphTest, AnUnknownSymbolGivesNoIconAndAMissingOrCutFileIsDrawn)
{
    EXPECT_TRUE(TrayGlyph::icon(QStringLiteral("no.such.symbol"), artFolder).isNull());
    EXPECT_TRUE(TrayGlyph::draw(QStringLiteral("no.such.symbol"), 22).isNull());
    EXPECT_TRUE(TrayGlyph::pixels(QStringLiteral("no.such.symbol")).isEmpty());

    // Not among the symbols drawn at build time, or a file cut short: drawn when asked for.
    QTemporaryDir folder;
    QFile cut(QDir(folder.path()).filePath(TrayGlyph::fileName(QStringLiteral("timer"))));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(TrayGlyph::pixels(QStringLiteral("timer")).chopped(4));
    cut.close();
    for (const QString& symbol : {QStringLiteral("bell"), QStringLiteral("timer")}) {
        const QIcon icon = TrayGlyph::icon(symbol, folder.path());
        EXPECT_EQ(icon.availableSizes().size(), std::size(TrayGlyph::sides));
        EXPECT_EQ(largestDifference(icon.pixmap(22).toImage(), TrayGlyph::draw(symbol, 22)), 0);
    }
}

// A title is drawn at a size only when that size is asked for, once, and painted at the device's
// resolution.
TEST(TrayGlyphTest, ATitleIsDrawnAtEachSizeWhenFirstAskedFor)
{
    const QString title = QStringLiteral("1h 5m");
    const QIcon icon = TrayGlyph::text(title);
    for (const int side : TrayGlyph::sides) {
        const QPixmap first = icon.pixmap(side);
        ASSERT_EQ(first.size(), QSize(side, side));
        EXPECT_EQ(largestDifference(first.toImage(), TrayGlyph::drawTitle(title, side)), 0) << side;
        EXPECT_EQ(icon.pixmap(side).cacheKey(), first.cacheKey()) << side << ": drawn again";
    }
    QImage shown(44, 44, QImage::Format_ARGB32_Premultiplied);
    shown.setDevicePixelRatio(2);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    icon.paint(&painter, QRect(0, 0, 22, 22));
    painter.end();
    shown.setDevicePixelRatio(1);
    EXPECT_EQ(largestDifference(shown, TrayGlyph::drawTitle(title, 44)), 0);
}
