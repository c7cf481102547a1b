// Transport commands sent to a real MPRIS player (mpv with its MPRIS plugin) on a private session bus.
#include "MpvPlayer.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"

#include "Platform/Linux/MprisMediaPlayerControl.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTemporaryDir>

using platform::MediaPlayerControl;
using platform::MprisMediaPlayerControl;

namespace {

const QString player = QStringLiteral("org.mpris.MediaPlayer2.mpv");

QString playbackStatus(QDBusConnection connection = QDBusConnection::sessionBus())
{
    QDBusMessage get = QDBusMessage::createMethodCall(player, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("PlaybackStatus");
    const QDBusReply<QDBusVariant> reply = connection.call(get);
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
    ASSERT_FALSE(mpvplayer::mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
    testsupport::SessionBus bus;
    QTemporaryDir media;
    const auto mpv = mpvplayer::start({mpvplayer::tone(media.path(), QStringLiteral("tone.ogg"), QStringLiteral("Tone"),
                                                       QStringLiteral("Tavrin"))},
                                      true);
    ASSERT_TRUE(bus.waitForName(player, 30000));
    ASSERT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Paused"); }, 30000)) << playbackStatus().toStdString();

    MprisMediaPlayerControl players(QDBusConnection::sessionBus());
    EXPECT_TRUE(players.send(MediaPlayerControl::Command::playPause));
    EXPECT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Playing"); })) << playbackStatus().toStdString();
    EXPECT_TRUE(players.send(MediaPlayerControl::Command::playPause));
    EXPECT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Paused"); })) << playbackStatus().toStdString();
}

TEST(MprisMediaPlayerControl, APlayerThatDoesNotAnswerLeavesTheCommandToThePlayingOne)
{
    ASSERT_FALSE(mpvplayer::mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
    testsupport::SessionBus bus;
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("control"));
    QTemporaryDir media;
    const auto mpv = mpvplayer::start({mpvplayer::tone(media.path(), QStringLiteral("tone.ogg"), QStringLiteral("Tone"),
                                                       QStringLiteral("Tavrin"))});
    ASSERT_TRUE(bus.waitForName(player, 30000));
    const auto status = [&] { return playbackStatus(connection); };
    ASSERT_TRUE(waitUntil([&] { return status() == QLatin1String("Playing"); }, 30000)) << status().toStdString();

    // Players that sort first and answer only from this thread, which the command keeps busy.
    QObject silentObject;
    QDBusConnection silent = QDBusConnection::connectToBus(bus.address(), QStringLiteral("silent"));
    ASSERT_TRUE(silent.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), &silentObject));
    for (const char* name : {"org.mpris.MediaPlayer2.aaa", "org.mpris.MediaPlayer2.bbb"})
        ASSERT_TRUE(silent.registerService(QString::fromLatin1(name)));

    MprisMediaPlayerControl players(connection);
    EXPECT_TRUE(players.send(MediaPlayerControl::Command::playPause));
    EXPECT_TRUE(waitUntil([&] { return status() == QLatin1String("Paused"); })) << status().toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("silent"));
    QDBusConnection::disconnectFromBus(QStringLiteral("control"));
}

} // namespace
