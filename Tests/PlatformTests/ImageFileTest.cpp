// Pictures read by the format their name says, without loading every image-format plugin.
#include "Platform/ImageFile.h"
#include "Support/ImageFormatPlugins.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A red square of 4 pixels as an XPM file, which is text: Qt's image writers load every plugin.
const QByteArray redSquare = "/* XPM */\nstatic char *square[] = {\n\"4 4 1 1\",\n\"r c #FF0000\",\n"
                             "\"rrrr\",\n\"rrrr\",\n\"rrrr\",\n\"rrrr\"\n};\n";

TEST(ImageFile, ANamedFormatIsReadByItsReaderAloneAndAnyOtherIsDetected)
{
    if (!loadedImageFormatPlugins().isEmpty())
        GTEST_SKIP() << "an earlier test of this process loaded the image-format plugins";
    const QTemporaryDir folder;
    const struct {
        const char* file;
        bool detected; // read by asking every plugin, which then stay loaded: these come last
    } cases[] = {
        {"square.xpm", false},
        {"SQUARE.XPM", false},
        {"square", true},
        {"square.picture", true},
    };
    for (const auto& c : cases) {
        QFile file(folder.filePath(QString::fromLatin1(c.file)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(redSquare);
    }
    for (const auto& c : cases) {
        const QImage image = platform::ImageFile::read(folder.filePath(QString::fromLatin1(c.file)));
        EXPECT_EQ(image.size(), QSize(4, 4)) << c.file;
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red)) << c.file;
        EXPECT_EQ(loadedImageFormatPlugins().isEmpty(), !c.detected) << c.file;
    }
    EXPECT_TRUE(platform::ImageFile::read(folder.filePath(QStringLiteral("missing.png"))).isNull());
}

} // namespace
