#include "Support/EventLoop.h"

#include "Platform/Linux/FreedesktopThumbnails.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG with text chunks as thumbnailers write them (Qt's writer cannot store keys holding ':').
QByteArray pngWithText(const QImage& image, const QList<QPair<QByteArray, QByteArray>>& texts)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    constexpr int afterHeader = 8 + 4 + 4 + 13 + 4; // signature, then the IHDR chunk
    QByteArray chunks;
    for (const auto& [key, value] : texts) {
        const QByteArray body = "tEXt" + key + '\0' + value;
        QByteArray chunk;
        QDataStream out(&chunk, QIODevice::WriteOnly);
        out << quint32(body.size() - 4);
        chunk += body;
        QDataStream crcOut(&chunk, QIODevice::Append);
        crcOut << crc32(body);
        chunks += chunk;
    }
    return png.insert(afterHeader, chunks);
}

class FreedesktopThumbnailsTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", previousCache); }

    std::optional<platform::Thumbnail> thumbnailOf(
        const QString& path, QSize size, Qt::AspectRatioMode aspect = Qt::KeepAspectRatio)
    {
        std::optional<platform::Thumbnail> result;
        thumbnails.request(path, size, aspect, &context, [&](const platform::Thumbnail& t) { result = t; });
        waitUntil([&] { return result.has_value(); });
        return result;
    }

    QString textFile()
    {
        const QString path = files.filePath("notes.txt");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("hello\n");
        return path;
    }

    // Puts a picture into the shared cache for `path` as a thumbnailer would.
    void cacheThumbnail(const QString& path, const char* folder, const QColor& colour, qint64 mtime)
    {
        const QByteArray uri = QUrl::fromLocalFile(path).toEncoded();
        const QString dir = cache.filePath(QStringLiteral("thumbnails/") + QLatin1String(folder));
        QDir().mkpath(dir);
        QImage image(128, 64, QImage::Format_ARGB32);
        image.fill(colour);
        QFile file(dir + "/" + QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pngWithText(image, {{"Thumb::URI", uri}, {"Thumb::MTime", QByteArray::number(mtime)}}));
    }

    QTemporaryDir cache;
    QTemporaryDir files;
    QByteArray previousCache;
    QObject context;
    platform::FreedesktopThumbnails thumbnails;
};

TEST_F(FreedesktopThumbnailsTest, APictureIsScaledToFitOrCoverTheRequestedSize)
{
    QImage png(400, 200, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString path = files.filePath("shot.png");
    ASSERT_TRUE(png.save(path));

    const auto thumbnail = thumbnailOf(path, {100, 100});
    ASSERT_TRUE(thumbnail);
    EXPECT_FALSE(thumbnail->isTypeIcon);
    EXPECT_EQ(thumbnail->image.size(), QSize(100, 50));
    EXPECT_EQ(thumbnail->image.pixelColor(50, 25), QColor(Qt::red));
    EXPECT_EQ(thumbnailOf(path, {100, 100}, Qt::KeepAspectRatioByExpanding)->image.size(), QSize(200, 100));
    EXPECT_EQ(thumbnailOf(path, {300, 300}, Qt::KeepAspectRatioByExpanding)->image.size(), QSize(400, 200))
        << "never larger than the file's own";
}

TEST_F(FreedesktopThumbnailsTest, ASmallPictureIsNotEnlarged)
{
    QImage png(40, 30, QImage::Format_RGB32);
    png.fill(Qt::blue);
    const QString path = files.filePath("small.png");
    ASSERT_TRUE(png.save(path));
    EXPECT_EQ(thumbnailOf(path, {1040, 1040})->image.size(), QSize(40, 30));
}

TEST_F(FreedesktopThumbnailsTest, ATextFileWithoutACachedThumbnailGetsItsTypeIcon)
{
    const auto thumbnail = thumbnailOf(textFile(), {64, 64});
    ASSERT_TRUE(thumbnail);
    EXPECT_TRUE(thumbnail->isTypeIcon);
    EXPECT_FALSE(thumbnail->image.isNull());
}

TEST_F(FreedesktopThumbnailsTest, ATextFileUsesTheDesktopsCachedThumbnailWhileItIsCurrent)
{
    const QString path = textFile();
    const qint64 mtime = QFileInfo(path).lastModified().toSecsSinceEpoch();
    cacheThumbnail(path, "large", Qt::green, mtime);

    auto thumbnail = thumbnailOf(path, {64, 64});
    ASSERT_TRUE(thumbnail);
    EXPECT_FALSE(thumbnail->isTypeIcon);
    EXPECT_EQ(thumbnail->image.size(), QSize(64, 32));
    EXPECT_EQ(thumbnail->image.pixelColor(10, 10), QColor(Qt::green));

    // An entry made for an older version of the file no longer counts.
    cacheThumbnail(path, "large", Qt::green, mtime - 60);
    thumbnail = thumbnailOf(path, {64, 64});
    EXPECT_TRUE(thumbnail->isTypeIcon);
}

TEST_F(FreedesktopThumbnailsTest, AFolderGetsItsIconAndAMissingFileNothing)
{
    EXPECT_TRUE(thumbnailOf(files.path(), {64, 64})->isTypeIcon);
    const auto missing = thumbnailOf(files.filePath("gone.png"), {64, 64});
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->image.isNull());
}

TEST_F(FreedesktopThumbnailsTest, NothingIsDeliveredOnceTheRequesterIsGone)
{
    QImage png(2000, 2000, QImage::Format_RGB32);
    png.fill(Qt::red);
    const QString path = files.filePath("big.png");
    ASSERT_TRUE(png.save(path));

    bool delivered = false;
    auto requester = std::make_unique<QObject>();
    thumbnails.request(
        path, {100, 100}, Qt::KeepAspectRatio, requester.get(), [&](const platform::Thumbnail&) { delivered = true; });
    requester.reset();
    // A later request on the same pool finishing proves the first had time to finish too.
    ASSERT_TRUE(thumbnailOf(path, {10, 10}));
    waitUntil([] { return false; }, 100);
    EXPECT_FALSE(delivered);
}

} // namespace
