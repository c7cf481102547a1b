// The screenshot and screencast tools' folders, read from the tools' own settings as they write
// them: Spectacle's, Xfce's and Flameshot's files, and gnome-screenshot's setting through the
// desktop's real settings service on a private bus.
#include "Platform/Linux/DesktopScreenshotLocation.h"

#include "Support/EventLoop.h"
#include "Support/QStringPrinter.h"
#include "Support/SessionBus.h"
#include "Support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::DesktopScreenshotLocation;
using ToolSettings = DesktopScreenshotLocation::ToolSettings;

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value)
        : m_name(name)
        , m_previous(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_previous;
    bool m_had;
};

void writeFile(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

TEST(DesktopScreenshotLocation, ReadsTheWaysToolsStoreAFolder)
{
    testsupport::TemporaryHome home;
    const struct {
        const char* setting;
        QString folder;
    } cases[] = {
        {"file:///srv/shots/", "/srv/shots"},
        {"file:///srv/my%20shots", "/srv/my shots"},
        {"/srv/shots/../pics", "/srv/pics"},
        {"~/Shots", home.path() + "/Shots"},
        {"", ""},
        {"Shots", ""}, // relative: names no folder
        {"~other/Shots", ""}, // another user's home is not guessed
        {"https://example.com/shots", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopScreenshotLocation::folderFromSetting(QString::fromUtf8(c.setting)), c.folder) << c.setting;
}

TEST(DesktopScreenshotLocation, EachDesktopsOwnToolDecidesTheScreenshotFolderAndEveryToolsFolderIsWatched)
{
    const DesktopScreenshotLocation::Places places {"/home/ada", "/home/ada/Pictures", "/home/ada/Videos"};
    ToolSettings set;
    set.gnomeScreenshot = "file:///home/ada/Shots/GNOME";
    set.spectacleImages = "file:///home/ada/Shots/KDE";
    set.spectacleVideos = "file:///home/ada/Recordings";
    set.xfceScreenshooter = "file:///home/ada/Shots/Xfce";
    set.flameshot = "/home/ada/Shots/Flameshot";
    const struct {
        const char* desktop;
        ToolSettings settings;
        QString folder;
    } cases[] = {
        {"GNOME", {}, "/home/ada/Pictures/Screenshots"},
        {"ubuntu:GNOME", set, "/home/ada/Shots/GNOME"},
        {"KDE", {}, "/home/ada/Pictures/Screenshots"},
        {"KDE", set, "/home/ada/Shots/KDE"},
        {"XFCE", {}, "/home/ada/Pictures"},
        {"XFCE", set, "/home/ada/Shots/Xfce"},
        {"X-Cinnamon", set, "/home/ada/Pictures/Screenshots"},
    };
    for (const auto& c : cases) {
        const QStringList desktops = QString::fromLatin1(c.desktop).split(u':');
        EXPECT_EQ(DesktopScreenshotLocation::folderFor(c.settings, desktops, places), c.folder) << c.desktop;
        EXPECT_EQ(DesktopScreenshotLocation::foldersFor(c.settings, desktops, places).first(), c.folder) << c.desktop;
    }
    EXPECT_EQ(DesktopScreenshotLocation::foldersFor({}, {"GNOME"}, places),
        (QStringList {
            "/home/ada/Pictures/Screenshots", "/home/ada/Videos/Screencasts", "/home/ada/Pictures", "/home/ada"}));
    EXPECT_EQ(DesktopScreenshotLocation::foldersFor(set, {"KDE"}, places),
        (QStringList {"/home/ada/Shots/KDE", "/home/ada/Pictures/Screenshots", "/home/ada/Videos/Screencasts",
            "/home/ada/Shots/GNOME", "/home/ada/Recordings", "/home/ada/Pictures", "/home/ada/Shots/Xfce",
            "/home/ada/Shots/Flameshot", "/home/ada"}));
}

TEST(DesktopScreenshotLocation, ReadsTheToolsFilesInTheBackgroundAndFollowsThem)
{
    testsupport::TemporaryHome home;
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "KDE");
    // As Spectacle, Xfce's screenshooter and Flameshot write them.
    writeFile(home.filePath(".config/spectaclerc"),
        "[General]\nlaunchAction=UseLastUsedCapturemode\n\n[ImageSave]\nimageSaveLocation=file://"
            + home.path().toUtf8() + "/Shots/\n\n[VideoSave]\nvideoSaveLocation=file://" + home.path().toUtf8()
            + "/Casts/\n");
    writeFile(home.filePath(".config/xfce4/xfce4-screenshooter"),
        "app=display\nlast_user=\nscreenshot_dir=file://" + home.path().toUtf8() + "/Xfce%20shots\naction=1\n");
    writeFile(home.filePath(".config/flameshot/flameshot.ini"),
        "[General]\ncontrastOpacity=188\nsavePath=\"" + home.path().toUtf8()
            + "/Flameshot, mine\"\nsavePathFixed=true\n");

    DesktopScreenshotLocation location;
    int changes = 0;
    QObject::connect(&location, &platform::ScreenshotLocation::changed, [&] { ++changes; });
    // Nothing is read on the caller's thread: until the files are read, no folder is known.
    EXPECT_EQ(location.folder(), QString());
    EXPECT_TRUE(location.folders().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_EQ(location.folder(), home.filePath("Shots"));
    const QStringList folders = location.folders();
    for (const char* folder : {"Shots", "Casts", "Xfce shots", "Flameshot, mine", "Videos/Screencasts"})
        EXPECT_TRUE(folders.contains(home.filePath(folder))) << folder << " in " << folders.join(u'|').toStdString();

    // Spectacle writes its file anew when the user picks another folder.
    writeFile(home.filePath(".config/spectaclerc.new"),
        "[ImageSave]\nimageSaveLocation=file://" + home.path().toUtf8() + "/Elsewhere/\n");
    ASSERT_TRUE(QFile::remove(home.filePath(".config/spectaclerc")));
    ASSERT_TRUE(QFile::rename(home.filePath(".config/spectaclerc.new"), home.filePath(".config/spectaclerc")));
    ASSERT_TRUE(waitUntil([&] { return location.folder() == home.filePath("Elsewhere"); }));
    EXPECT_FALSE(location.folders().contains(home.filePath("Casts")));
}

TEST(DesktopScreenshotLocation, FollowsGnomeScreenshotsSettingThroughTheSettingsService)
{
    if (!DesktopScreenshotLocation::gnomeScreenshotInstalled())
        GTEST_SKIP() << "gnome-screenshot's settings are not installed";
    testsupport::TemporaryHome home;
    // The settings service keeps its store and its shared memory in folders of our own.
    ScopedEnvironment config("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", home.filePath("run").toUtf8());
    QDir().mkpath(home.filePath("run"));
    ScopedEnvironment backend("GSETTINGS_BACKEND", "dconf");
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "GNOME");
    testsupport::SessionBus bus;
    const auto setFolder = [](const QString& uri) {
        QProcess gsettings;
        gsettings.start("gsettings", {"set", "org.gnome.gnome-screenshot", "auto-save-directory", uri});
        ASSERT_TRUE(gsettings.waitForFinished(10000));
        ASSERT_EQ(gsettings.exitCode(), 0) << gsettings.readAllStandardError().toStdString();
    };
    setFolder(QUrl::fromLocalFile(home.filePath("GNOME shots")).toString());

    DesktopScreenshotLocation location;
    ASSERT_TRUE(waitUntil([&] { return location.folder() == home.filePath("GNOME shots"); }));
    setFolder(QUrl::fromLocalFile(home.filePath("Other shots")).toString());
    ASSERT_TRUE(waitUntil([&] { return location.folder() == home.filePath("Other shots"); }));
    setFolder("");
    ASSERT_TRUE(waitUntil([&] { return location.folder() == home.filePath("Pictures/Screenshots"); }));
}

} // namespace
