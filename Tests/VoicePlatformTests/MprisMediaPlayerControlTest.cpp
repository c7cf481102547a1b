// Transport commands sent to a real MPRIS player (mpv with its MPRIS plugin) on a private session bus.
#include "Support/ChildProcess.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include "Platform/Linux/MprisMediaPlayerControl.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using platform::MediaPlayerControl;
using platform::MprisMediaPlayerControl;

namespace {

const QString player = QStringLiteral("org.mpris.MediaPlayer2.mpv");

QString mprisPlugin()
{
    for (const char* path : {"/etc/mpv/scripts/mpris.so", "/usr/lib/mpv-mpris/mpris.so"}) {
        if (QFileInfo(QString::fromLatin1(path)).isFile())
            return QString::fromLatin1(path);
    }
    return {};
}

QString playbackStatus()
{
    QDBusMessage get = QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("PlaybackStatus");
    const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(get);
    return reply.isValid() ? reply.value().variant().toString() : QString();
}

TEST(MprisMediaPlayerControl, WithoutAPlayerNothingTakesTheCommand)
{
    testsupport::SessionBus bus;
    MprisMediaPlayerControl players(QDBusConnection::connectToBus(bus.address(), QStringLiteral("no-player")));
    EXPECT_FALSE(players.send(MediaPlayerControl::Command::next));
}

TEST(MprisMediaPlayerControl, PlayPauseReachesTheDesktopsPlayer)
{
    ASSERT_FALSE(mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
    testsupport::SessionBus bus;
    QTemporaryDir media;
    const QString tone = media.filePath(QStringLiteral("tone.ogg"));
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-q"), QStringLiteral("-n"), tone, QStringLiteral("synth"),
                                          QStringLiteral("60"), QStringLiteral("sine"), QStringLiteral("440")});
    ASSERT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0);
    testsupport::ChildProcess mpv({"mpv", "--no-config", "--really-quiet", "--script=" + mprisPlugin().toStdString(),
        "--ao=null", "--no-video", "--pause", tone.toStdString()});
    ASSERT_TRUE(bus.waitForName(player, 30000));
    ASSERT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Paused"); }, 30000)) << playbackStatus().toStdString();

    MprisMediaPlayerControl players(QDBusConnection::sessionBus());
    EXPECT_TRUE(players.send(MediaPlayerControl::Command::playPause));
    EXPECT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Playing"); })) << playbackStatus().toStdString();
    EXPECT_TRUE(players.send(MediaPlayerControl::Command::playPause));
    EXPECT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Paused"); })) << playbackStatus().toStdString();
}

} // namespace
