#include "MpvPlayer.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace mpvplayer {

QString mprisPlugin()
{
    for (const char* path : {"/etc/mpv/scripts/mpris.so", "/usr/lib/mpv-mpris/mpris.so"}) {
        if (QFileInfo(QString::fromLatin1(path)).isFile())
            return QString::fromLatin1(path);
    }
    return {};
}

QString tone(const QDir& folder, const QString& file, const QString& title, const QString& artist, const QString& album)
{
    const QString path = folder.filePath(file);
    QStringList arguments = {QStringLiteral("-q"), QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
        QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("--comment"), QStringLiteral("TITLE=") + title,
        QStringLiteral("--add-comment"), QStringLiteral("ARTIST=") + artist};
    if (!album.isEmpty())
        arguments << QStringLiteral("--add-comment") << QStringLiteral("ALBUM=") + album;
    arguments << path << QStringLiteral("synth") << QStringLiteral("60") << QStringLiteral("sine")
              << QStringLiteral("440");
    QProcess sox;
    sox.start(QStringLiteral("sox"), arguments);
    EXPECT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0) << "sox could not write " << path.toStdString();
    return path;
}

std::unique_ptr<testsupport::ChildProcess> start(const QStringList& files, bool paused)
{
    std::vector<std::string> argv = {"mpv", "--no-config", "--really-quiet", "--script=" + mprisPlugin().toStdString(),
        "--ao=null", "--no-video", "--idle=no"};
    if (paused)
        argv.push_back("--pause");
    for (const QString& file : files)
        argv.push_back(file.toStdString());
    return std::make_unique<testsupport::ChildProcess>(argv);
}

} // namespace mpvplayer
