// Transport commands sent to a real MPRIS player (mpv with its MPRIS plugin) on a private session
// bus, and the artwork addresses players publish.
#include "MpvPlayer.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "Support/SilentService.h"

#include "Platform/Linux/MprisMediaPlayerControl.h"
#include "Platform/Linux/MprisNowPlayingWatcher.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QVariantMap>

using platform::MediaPlayerControl;
using platform::MprisMediaPlayerControl;
using platform::MprisNowPlayingWatcher;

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

// The control as the platform makes it: on the players its watcher follows over the same bus.
struct Players {
    explicit Players(const QDBusConnection& bus)
        : watcher(bus)
        , control(bus, watcher)
    {
    }
    MprisNowPlayingWatcher watcher;
    MprisMediaPlayerControl control;
};

// Whether the player took the command, once it answered; the answer never comes inside the call.
std::optional<bool> sent(MediaPlayerControl& players, MediaPlayerControl::Command command)
{
    std::optional<bool> taken;
    players.send(command, [&](bool answer) { taken = answer; });
    EXPECT_FALSE(taken) << "answers later, never inside the call";
    EXPECT_TRUE(waitUntil([&] { return taken.has_value(); }));
    return taken;
}

TEST(MprisMediaPlayerControl, WithoutAPlayerNothingTakesTheCommand)
{
    testsupport::SessionBus bus;
    Players players(QDBusConnection::connectToBus(bus.address(), QStringLiteral("no-player")));
    EXPECT_EQ(sent(players.control, MediaPlayerControl::Command::next), false);
}

TEST(MprisMediaPlayerControl, PlayPauseReachesTheDesktopsPlayer)
{
    ASSERT_FALSE(mpvplayer::mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
    testsupport::SessionBus bus;
    QTemporaryDir media;
    const auto mpv = mpvplayer::start(
        {mpvplayer::tone(media.path(), QStringLiteral("tone.ogg"), QStringLiteral("Tone"), QStringLiteral("Tavrin"))},
        true);
    ASSERT_TRUE(bus.waitForName(player, 30000));
    ASSERT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Paused"); }, 30000))
        << playbackStatus().toStdString();

    // Asked before the watcher has heard which players run: the command waits for that answer.
    Players players(QDBusConnection::sessionBus());
    EXPECT_EQ(sent(players.control, MediaPlayerControl::Command::playPause), true);
    EXPECT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Playing"); }))
        << playbackStatus().toStdString();
    EXPECT_EQ(sent(players.control, MediaPlayerControl::Command::playPause), true);
    EXPECT_TRUE(waitUntil([] { return playbackStatus() == QLatin1String("Paused"); }))
        << playbackStatus().toStdString();
}

TEST(MprisMediaPlayerControl, APlayerThatDoesNotAnswerLeavesTheCommandToThePlayingOne)
{
    ASSERT_FALSE(mpvplayer::mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
    testsupport::SessionBus bus;
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QStringLiteral("control"));
    QTemporaryDir media;
    const auto mpv = mpvplayer::start(
        {mpvplayer::tone(media.path(), QStringLiteral("tone.ogg"), QStringLiteral("Tone"), QStringLiteral("Tavrin"))});
    ASSERT_TRUE(bus.waitForName(player, 30000));
    const auto status = [&] { return playbackStatus(connection); };
    ASSERT_TRUE(waitUntil([&] { return status() == QLatin1String("Playing"); }, 30000)) << status().toStdString();

    // Players that sort first and never answer.
    const testsupport::SilentService silent(
        {QStringLiteral("org.mpris.MediaPlayer2.aaa"), QStringLiteral("org.mpris.MediaPlayer2.bbb")});

    Players players(connection);
    EXPECT_EQ(sent(players.control, MediaPlayerControl::Command::playPause), true);
    EXPECT_TRUE(waitUntil([&] { return status() == QLatin1String("Paused"); })) << status().toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("control"));
}

// A player that publishes a track's metadata, as music clients with web artwork do (mpv publishes
// an address only for web videos).
class PublishedTrack : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QVariantMap Metadata READ metadata)
public:
    PublishedTrack(const QString& busAddress, const QString& name, QVariantMap metadata)
        : m_name(name)
        , m_metadata(std::move(metadata))
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name);
        EXPECT_TRUE(
            bus.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), this, QDBusConnection::ExportAllProperties));
        EXPECT_TRUE(bus.registerService(name));
    }
    ~PublishedTrack() override { QDBusConnection::disconnectFromBus(m_name); }
    QVariantMap metadata() const { return m_metadata; }

private:
    QString m_name;
    QVariantMap m_metadata;
};

std::optional<QUrl> artworkOf(MprisMediaPlayerControl& players, const QString& title)
{
    bool answered = false;
    std::optional<QUrl> answer;
    players.artworkAddress(title, [&](std::optional<QUrl> address) {
        answered = true;
        answer = std::move(address);
    });
    EXPECT_FALSE(answered) << "answers later, never inside the call";
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return answer;
}

TEST(MprisMediaPlayerControl, ArtworkAddressOfThePlayerWhoseTrackHasTheTitle)
{
    testsupport::SessionBus bus;
    Players players(QDBusConnection::connectToBus(bus.address(), QStringLiteral("asking")));
    EXPECT_EQ(artworkOf(players.control, QStringLiteral("Night Drive")), std::nullopt) << "no player, no address";

    const PublishedTrack other(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.aaa"),
        {{QStringLiteral("xesam:title"), QStringLiteral("Morning")},
            {QStringLiteral("mpris:artUrl"), QStringLiteral("https://art.example/morning.jpg")}});
    const PublishedTrack night(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.bbb"),
        {{QStringLiteral("xesam:title"), QStringLiteral("Night Drive")},
            {QStringLiteral("mpris:artUrl"), QStringLiteral("https://art.example/night.jpg")}});
    const PublishedTrack bare(bus.address(), QStringLiteral("org.mpris.MediaPlayer2.ccc"),
        {{QStringLiteral("xesam:title"), QStringLiteral("No Cover")}});

    // Players that came after the watch began are followed by their names' arrival on the bus.
    ASSERT_TRUE(waitUntil([&] { return players.watcher.players().size() == 3; }));
    EXPECT_EQ(artworkOf(players.control, QStringLiteral("Night Drive")),
        QUrl(QStringLiteral("https://art.example/night.jpg")));
    EXPECT_EQ(artworkOf(players.control, QStringLiteral("No Cover")), std::nullopt);
    EXPECT_EQ(artworkOf(players.control, QStringLiteral("Unknown")), std::nullopt);
    QDBusConnection::disconnectFromBus(QStringLiteral("asking"));
}

} // namespace

#include "MprisMediaPlayerControlTest.moc"
