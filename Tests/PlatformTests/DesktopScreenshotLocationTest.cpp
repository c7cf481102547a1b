#include "Platform/Linux/DesktopScreenshotLocation.h"

#include "Support/TemporaryHome.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using platform::DesktopScreenshotLocation;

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

TEST(DesktopScreenshotLocation, OnKdeFollowsTheScreenshotToolsSaveLocation)
{
    testsupport::TemporaryHome home;
    QTemporaryDir config;
    ScopedEnvironment configHome("XDG_CONFIG_HOME", config.path().toUtf8());
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "KDE");
    DesktopScreenshotLocation location;

    EXPECT_EQ(location.folder(), home.path() + "/Pictures/Screenshots");

    QFile rc(config.filePath("spectaclerc"));
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("[ImageSave]\nimageSaveLocation=file:///srv/kde-shots/\n");
    rc.close();
    EXPECT_EQ(location.folder(), "/srv/kde-shots");
}

TEST(DesktopScreenshotLocation, ElsewhereUsesThePicturesFoldersScreenshots)
{
    testsupport::TemporaryHome home;
    QTemporaryDir config;
    ScopedEnvironment configHome("XDG_CONFIG_HOME", config.path().toUtf8());
    ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "XFCE");
    QFile rc(config.filePath("spectaclerc"));
    ASSERT_TRUE(rc.open(QIODevice::WriteOnly));
    rc.write("[ImageSave]\nimageSaveLocation=file:///srv/kde-shots/\n");
    rc.close();
    EXPECT_EQ(DesktopScreenshotLocation().folder(), home.path() + "/Pictures/Screenshots");
}

} // namespace
