// The drawn part of a translucent window's frame, read from its pixels as X Shape rectangles.
#include "Platform/Linux/AlphaShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A transparent image with `rows` drawn: each string is one row, '#' opaque, '+' faint
// (a quarter opaque), anything else transparent.
QImage drawing(const std::vector<std::string>& rows, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(int(rows.front().size()), int(rows.size()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const char c = rows[std::size_t(y)][std::size_t(x)]; c == '#' || c == '+')
                image.setPixel(x, y, c == '#' ? qRgba(200, 40, 40, 255) : qRgba(10, 10, 10, 64));
    return image.convertToFormat(format);
}

} // namespace

TEST(AlphaShape, DrawnPixelsMakeBandsOfRectanglesFromTopToBottomAndLeftToRight)
{
    const std::vector<std::string> rows = {
        "..........",
        "..####....",
        "..####....",
        "..##..##..",
        "++++++++++",
        "#........#",
    };
    const std::vector<QRect> expected = {
        QRect(2, 1, 4, 2), // two alike rows are one band
        QRect(2, 3, 2, 1),
        QRect(6, 3, 2, 1),
        QRect(0, 5, 1, 1), // the faint row is not drawn
        QRect(9, 5, 1, 1),
    };
    for (const QImage::Format format :
        {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32, QImage::Format_RGBA8888_Premultiplied}) {
        SCOPED_TRACE(int(format));
        AlphaShape shape;
        EXPECT_TRUE(shape.update(drawing(rows, format), QRect())) << "a first image is read whole";
        EXPECT_EQ(shape.size(), QSize(10, 6));
        EXPECT_EQ(shape.rectangles(), expected);
    }
}

TEST(AlphaShape, OnlyTheAreaDrawnAgainIsReadAndAnUnchangedDrawingChangesNothing)
{
    AlphaShape shape;
    ASSERT_TRUE(shape.update(drawing({"....", ".##.", ".##.", "...."}), QRect(0, 0, 4, 4)));
    EXPECT_FALSE(shape.update(drawing({"....", ".##.", ".##.", "...."}), QRect(0, 0, 4, 4)));

    // The last two rows change, but only the third is said to be drawn again.
    const QImage next = drawing({"....", ".##.", "####", "####"});
    ASSERT_TRUE(shape.update(next, QRect(0, 2, 4, 1)));
    EXPECT_EQ(shape.rectangles(), (std::vector<QRect> {QRect(1, 1, 2, 1), QRect(0, 2, 4, 1)}));
    ASSERT_TRUE(shape.update(next, QRect(0, 3, 99, 99))) << "pixels past the edges are ignored";
    EXPECT_EQ(shape.rectangles(), (std::vector<QRect> {QRect(1, 1, 2, 1), QRect(0, 2, 4, 2)}));

    // A window of another size is read whole, whatever was drawn; a cleared one too.
    ASSERT_TRUE(shape.update(drawing({"##", ".."}), QRect(0, 1, 2, 1)));
    EXPECT_EQ(shape.rectangles(), (std::vector<QRect> {QRect(0, 0, 2, 1)}));
    shape.clear();
    EXPECT_FALSE(shape.size().isValid());
    ASSERT_TRUE(shape.update(drawing({"..", ".."}), QRect()));
    EXPECT_TRUE(shape.rectangles().empty()) << "a drawing of nothing covers nothing";
}

// Small drawings (bars that move in a wide window) are read where they are drawn; the runs of a
// row that reach beyond them keep their ends.
TEST(AlphaShape, ARowIsReadAgainWhereItsDrawingChanged)
{
    struct Case {
        const char* name;
        std::vector<std::string> after;
        QRect area;
        std::vector<QRect> rectangles;
    };
    const std::vector<std::string> before = {"##########", "##########", ".........."};
    const Case cases[] = {
        {"a hole drawn in a run splits it", {"###..#####", "##########", ".........."}, QRect(3, 0, 2, 1),
            {QRect(0, 0, 3, 1), QRect(5, 0, 5, 1), QRect(0, 1, 10, 1)}},
        {"a run drawn beside others joins them", {"##########", "##########", "...####..."}, QRect(3, 2, 4, 1),
            {QRect(0, 0, 10, 2), QRect(3, 2, 4, 1)}},
        {"what changed beside the area is not read", {"##########", "#.........", ".........."}, QRect(0, 1, 1, 1),
            {QRect(0, 0, 10, 2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlphaShape shape;
        ASSERT_TRUE(shape.update(drawing(before), QRect()));
        const bool changes = c.rectangles != shape.rectangles();
        EXPECT_EQ(shape.update(drawing(c.after), c.area), changes);
        EXPECT_EQ(shape.rectangles(), c.rectangles);
    }
}

TEST(AlphaShape, ASmoothedOutlineCoversWhatIsAtLeastHalfOpaque)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(4.5, 4.5, 31, 31));
    }
    AlphaShape shape;
    ASSERT_TRUE(shape.update(image, image.rect()));
    QRegion covered;
    for (const QRect& r : shape.rectangles())
        covered += r;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(covered.contains(QPoint(x, y)), qAlpha(image.pixel(x, y)) >= 128) << x << "," << y;
}

// Rows are read several pixels at a time: a run is found wherever it starts and ends, and read
// again where it changes inside an area that starts and ends anywhere.
TEST(AlphaShape, RunsAreFoundWhereverTheyStartAndEnd)
{
    constexpr int width = 23;
    const auto row = [](int start, int length) {
        std::string pixels(width, '.');
        pixels.replace(std::size_t(start), std::size_t(length), std::size_t(length), '#');
        return pixels;
    };
    for (int start = 0; start < 9; ++start) {
        for (int length = 0; start + length <= width && length < 14; ++length) {
            SCOPED_TRACE(testing::Message() << "run of " << length << " from " << start);
            const std::vector<QRect> run
                = length ? std::vector<QRect> {QRect(start, 0, length, 1)} : std::vector<QRect> {};
            AlphaShape whole;
            whole.update(drawing({row(start, length)}), QRect());
            EXPECT_EQ(whole.rectangles(), run);

            // Drawn again inside the edge columns, which keep what they showed.
            std::string after = row(start, length);
            after.front() = after.back() = '#';
            AlphaShape redrawn;
            ASSERT_TRUE(redrawn.update(drawing({std::string(width, '#')}), QRect()));
            EXPECT_EQ(redrawn.update(drawing({after}), QRect(1, 0, width - 2, 1)), after != std::string(width, '#'));
            QRegion expected;
            for (int x = 0; x < width; ++x)
                if (after[std::size_t(x)] == '#')
                    expected += QRect(x, 0, 1, 1);
            QRegion got;
            for (const QRect& r : redrawn.rectangles())
                got += r;
            EXPECT_EQ(got, expected);
        }
    }
}
