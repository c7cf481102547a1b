#include "OstrelCore/Support/UserFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace ostrel {

namespace {

QString overriddenHome()
{
    return qEnvironmentVariable("TAVRIN_HOME");
}

QString folder(QStandardPaths::StandardLocation location, const char* underHome)
{
    const QString home = overriddenHome();
    if (!home.isEmpty())
        return QDir(home).filePath(QString::fromLatin1(underHome));
    return QStandardPaths::writableLocation(location);
}

} // namespace

QString UserFolders::home()
{
    const QString home = overriddenHome();
    return home.isEmpty() ? QDir::homePath() : home;
}

QString UserFolders::applicationSupport()
{
    return folder(QStandardPaths::GenericDataLocation, ".local/share");
}

QString UserFolders::config()
{
    return folder(QStandardPaths::GenericConfigLocation, ".config");
}

QString UserFolders::documents()
{
    return folder(QStandardPaths::DocumentsLocation, "Documents");
}

QString UserFolders::downloads()
{
    return folder(QStandardPaths::DownloadLocation, "Downloads");
}

QString UserFolders::movies()
{
    return folder(QStandardPaths::MoviesLocation, "Videos");
}

QString UserFolders::pictures()
{
    return folder(QStandardPaths::PicturesLocation, "Pictures");
}

} // namespace ostrel
