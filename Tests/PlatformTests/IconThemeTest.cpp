// Icons found in real theme folders, as a desktop finds them.
#include "Platform/Linux/IconTheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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

    QString found(const char* icon, int size) const
    {
        const IconTheme theme {
            QStringLiteral("Mine"), {QDir(themes.path()).filePath("nowhere"), themes.path()}, {pixmaps.path()}};
        const QString file = theme.file(QString::fromLatin1(icon), size);
        return file.isEmpty() ? QString() : QDir(themes.path()).relativeFilePath(file);
    }

    QTemporaryDir themes;
    QTemporaryDir pixmaps;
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
