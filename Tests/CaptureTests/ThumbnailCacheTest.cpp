// The pictures the views show: made once per file and shown size, kept within a budget, and
// announced to the views that asked.
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "Observation/Observation.h"
#include "Platform/Testing/FakeThumbnails.h"

#include "Support/EventLoop.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using ostrel::ThumbnailCache;

namespace {

QImage filled(QColor colour, QSize size = QSize(10, 10))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

class ThumbnailCacheTest : public testing::Test {
protected:
    std::optional<platform::Thumbnail> picture(const QString& path, QSizeF points = QSizeF(20, 10))
    {
        return cache.picture(path, points, Qt::KeepAspectRatioByExpanding);
    }
    // Asks until the picture is made.
    platform::Thumbnail made(const QString& path)
    {
        EXPECT_TRUE(waitUntil([&] { return picture(path).has_value(); })) << path.toStdString();
        return picture(path).value_or(platform::Thumbnail {});
    }
    qsizetype requestsFor(const QString& path) const
    {
        return std::count_if(
            maker.requested.begin(), maker.requested.end(), [&](const auto& request) { return request.first == path; });
    }

    platform::FakeThumbnails maker;
    // Room for two of the test's pictures of 10 × 10 pixels, not three.
    ThumbnailCache cache {[this]() -> platform::Thumbnails& { return maker; }, 2 * 400 + 100};
};

TEST_F(ThumbnailCacheTest, APictureIsMadeOnceAtTheShownSizeOnThisScreen)
{
    maker.setThumbnail("/a.png", {filled(Qt::green), false});
    EXPECT_FALSE(picture("/a.png")) << "none until it is made";
    EXPECT_EQ(made("/a.png").image.pixelColor(0, 0), QColor(Qt::green));
    for (int i = 0; i < 5; ++i)
        picture("/a.png");
    EXPECT_EQ(requestsFor("/a.png"), 1);
    EXPECT_EQ(maker.requested.first().second, ThumbnailCache::pixels(QSizeF(20, 10)));
    EXPECT_EQ(ThumbnailCache::pixels(QSizeF(20.2, 10)).width(), int(std::ceil(20.2 * qGuiApp->devicePixelRatio())));

    picture("/a.png", QSizeF(40, 20));
    EXPECT_EQ(requestsFor("/a.png"), 2) << "another size is another picture";
    EXPECT_TRUE(made("/b.png").image.isNull()) << "a file without a picture";
}

TEST_F(ThumbnailCacheTest, TheLeastRecentlyAskedPictureGoesBeyondTheBudget)
{
    for (const char* path : {"/a.png", "/b.png", "/c.png"})
        maker.setThumbnail(path, {filled(Qt::blue), false});
    made("/a.png");
    made("/b.png");
    picture("/a.png");
    made("/c.png");
    picture("/a.png");
    picture("/c.png");
    EXPECT_EQ(requestsFor("/a.png"), 1);
    EXPECT_EQ(requestsFor("/c.png"), 1);
    picture("/b.png");
    EXPECT_EQ(requestsFor("/b.png"), 2) << "let go, so asked for again";
}

TEST_F(ThumbnailCacheTest, WhoAskedHearsWhenThePictureComes)
{
    maker.setThumbnail("/a.png", {filled(Qt::red), false});
    int changes = 0;
    viewkit::withObservationTracking([&] { picture("/a.png"); }, [&] { ++changes; });
    EXPECT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_TRUE(picture("/a.png"));
}

} // namespace
