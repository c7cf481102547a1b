// Icons found in real theme folders, as a desktop finds them.
#include "Platform/Linux/IconTheme.h"
#include "Support/ImageFormatPlugins.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::IconTheme;

namespace {

class IconThemeTest : public testing::Test {
protected:
    IconThemeTest()
    {
        writeIndex("Mine", "Inherits=Base\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
        writeIndex("Base",
            "Directories=48x48/apps,128x128/apps,256x256/apps,scalable/apps,48x48@2/apps\n\n"
            "[48x48/apps]\nSize=48\nType=Fixed\n\n[128x128/apps]\nSize=128\nType=Fixed\n\n"
            "[256x256/apps]\nSize=256\nType=Fixed\n\n[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=96\nType=Scalable\n\n"
            "[48x48@2/apps]\nSize=48\nScale=2\nType=Fixed\n");
        writeIndex("hicolor", "Directories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Threshold\n");
        for (const char* file : {"Mine/16x16/apps/editor.png", "Base/48x48/apps/editor.png",
                 "Base/48x48/apps/viewer.png", "Base/128x128/apps/viewer.png", "Base/256x256/apps/viewer.png",
                 "Base/48x48@2/apps/player.png", "Base/48x48/apps/player.png", "hicolor/32x32/apps/tool.png"})
            picture(themes.filePath(QString::fromLatin1(file)));
        picture(pixmaps.filePath("legacy.xpm"));
        picture(pixmaps.filePath("named.png"));
        theme.name = QStringLiteral("Mine");
        theme.searchPaths = {QDir(themes.path()).filePath("nowhere"), themes.path()};
        theme.pixmapFolders = {pixmaps.path()};
    }

    void writeIndex(const QString& theme, const QByteArray& body)
    {
        QDir().mkpath(themes.filePath(theme));
        QFile index(themes.filePath(theme + "/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + theme.toUtf8() + "\n" + body);
    }

    static void picture(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, path.endsWith(".xpm") ? "XPM" : "PNG"));
    }

    QString found(const char* icon, int size)
    {
        const QString file = theme.file(QString::fromLatin1(icon), size);
        return file.isEmpty() ? QString() : QDir(themes.path()).relativeFilePath(file);
    }

    QTemporaryDir themes;
    QTemporaryDir pixmaps;
    IconTheme theme;
};

TEST_F(IconThemeTest, TheThemeThenWhatItInheritsThenHicolorThenPixmaps)
{
    const struct {
        const char* icon;
        int size;
        const char* file; // relative to the themes; empty: none
    } cases[] = {
        {"editor", 128, "Mine/16x16/apps/editor.png"}, // the theme's own, though another is nearer in size
        {"viewer", 128, "Base/128x128/apps/viewer.png"}, // the inherited theme's nearest size
        {"viewer", 200, "Base/256x256/apps/viewer.png"},
        {"player", 96, "Base/48x48/apps/player.png"}, // folders for scaled screens are not for us
        {"tool", 128, "hicolor/32x32/apps/tool.png"},
        {"legacy", 128, "../legacy.xpm"}, // a pixmaps picture, by name or by file name
        {"named.png", 128, "../named.png"},
        {"../Base/48x48/apps/viewer", 48, ""}, // a name is never a path
        {"nothing", 48, ""},
    };
    for (const auto& c : cases) {
        QString expected = QString::fromLatin1(c.file);
        if (expected.startsWith("../"))
            expected = QDir(themes.path()).relativeFilePath(pixmaps.filePath(expected.mid(3)));
        EXPECT_EQ(found(c.icon, c.size), expected) << c.icon << " at " << c.size;
    }
}

TEST_F(IconThemeTest, EachThemesIndexIsReadOnceUntilItsFilesChange)
{
    ASSERT_EQ(found("editor", 16), "Mine/16x16/apps/editor.png");
    const QString index = themes.filePath("Mine/index.theme");
    const QDateTime written = QFileInfo(index).lastModified();
    // Rewritten but stamped as before: the index read first still answers.
    writeIndex("Mine", "Inherits=Base\nDirectories=32x32/apps\n\n[32x32/apps]\nSize=32\nType=Fixed\n");
    QFile file(index);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(found("editor", 16), "Mine/16x16/apps/editor.png");

    // Changed: read again, and the theme no longer has a folder with the icon.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written.addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(found("editor", 16), "Base/48x48/apps/editor.png");

    // The theme installed in a search path before the one read from: that one is read now.
    const QString earlier = QDir(themes.path()).filePath("nowhere/Mine");
    QDir().mkpath(earlier + "/16x16/apps");
    QFile earlierIndex(earlier + "/index.theme");
    ASSERT_TRUE(earlierIndex.open(QIODevice::WriteOnly));
    earlierIndex.write("[Icon Theme]\nName=Mine\nDirectories=16x16/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n");
    earlierIndex.close();
    EXPECT_EQ(found("editor", 16), "Mine/16x16/apps/editor.png") << "its folders are searched in every path";
}

// Icons that exist only as drawings are found and drawn at the size asked. Finding icons and
// reading them loads no image-format plugin but the drawing format's, once a drawing is read.
TEST(IconThemeDrawings, ADrawingIsFoundAndDrawnAtTheSizeAskedLoadingOnlyItsReader)
{
    if (!loadedImageFormatPlugins().isEmpty())
        GTEST_SKIP() << "an earlier test of this process loaded the image-format plugins";
    // Written as text, since Qt's image writers load every plugin.
    const QTemporaryDir themes;
    const auto write = [&](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(themes.filePath(path)).absolutePath());
        QFile file(themes.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("Drawn/index.theme",
        "[Icon Theme]\nName=Drawn\nDirectories=16x16/apps,scalable/apps\n\n[16x16/apps]\nSize=16\nType=Fixed\n\n"
        "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    write("Drawn/16x16/apps/viewer.xpm",
        "/* XPM */\nstatic char *viewer[] = {\n\"8 8 1 1\",\n\"r c #FF0000\",\n"
            + QByteArray("\"rrrrrrrr\",\n").repeated(8) + "};\n");
    write("Drawn/scalable/apps/drawing.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
        "<rect width=\"16\" height=\"16\" fill=\"#0000ff\"/></svg>");
    IconTheme theme;
    theme.name = QStringLiteral("Drawn");
    theme.searchPaths = {themes.path()};

    const QString viewer = theme.file(QStringLiteral("viewer"), 16);
    EXPECT_EQ(viewer, themes.filePath("Drawn/16x16/apps/viewer.xpm"));
    EXPECT_EQ(IconTheme::load(viewer, 128).size(), QSize(8, 8));
    const QString drawing = theme.file(QStringLiteral("drawing"), 128);
    EXPECT_EQ(drawing, themes.filePath("Drawn/scalable/apps/drawing.svg"));
    EXPECT_EQ(loadedImageFormatPlugins(), QSet<QByteArray>());

    const QImage image = IconTheme::load(drawing, 128);
    ASSERT_EQ(image.size(), QSize(128, 128)) << "no drawing reader is installed";
    EXPECT_EQ(image.pixelColor(64, 64), QColor(Qt::blue));
    EXPECT_EQ(loadedImageFormatPlugins(), QSet<QByteArray> {"libqsvg.so"});
}

TEST_F(IconThemeTest, APictureIsReadNoLargerThanAsked)
{
    const QString large = themes.filePath("large.png");
    QImage image(512, 256, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(large));
    EXPECT_EQ(IconTheme::load(large, 128).size(), QSize(128, 64));
    EXPECT_EQ(IconTheme::load(themes.filePath("Base/48x48/apps/viewer.png"), 128).size(), QSize(8, 8));
    EXPECT_TRUE(IconTheme::load(themes.filePath("missing.png"), 128).isNull());
}

} // namespace
