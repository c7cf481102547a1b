// Now playing end to end: the real helper started by the centre, mpv with its MPRIS plugin on a
// private session bus, the music tab driven as a user would, and the player's state read back
// from the player itself.
#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/NowPlaying/MusicTab.h"
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"
#include "OstrelTests/ModelFixture.h"
#include "Platform/Linux/MprisNowPlayingWatcher.h"
#include "Support/EventLoop.h"
#include "Support/SessionBus.h"
#include "ViewKit/Element.h"
#include "ViewKit/HostingView.h"
#include "ViewKit/ViewDriver.h"

#include "MpvPlayer.h"
#include "ScrubberBar.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QPainter>
#include <QTemporaryDir>

#include <csignal>

namespace {

using namespace modeltest;
using ostrel::NowPlayingCenter;
using viewkit::Element;

// Generous: under a full parallel test run mpv and the helper may take seconds to start.
constexpr int startTimeoutMs = 30000;
constexpr int actTimeoutMs = 15000;

const QString mpvName = QStringLiteral("org.mpris.MediaPlayer2.mpv");

class NowPlayingWithMpv : public ModelTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mpvplayer::mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
        // mpv shows the picture beside the audio files as the cover: a saturated blue.
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(0x20, 0x40, 0xC0));
        ASSERT_TRUE(picture.save(media.filePath(QStringLiteral("cover.png"))));
        probe
            = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), QStringLiteral("probe")));
        ASSERT_TRUE(probe->isConnected());
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("probe")); }

    QString tone(const QString& file, const QString& title, const QString& artist)
    {
        return mpvplayer::tone(QDir(media.path()), file, title, artist);
    }
    // What mpv itself says, asked over the bus.
    QVariant player(const char* property)
    {
        QDBusInterface mpv(mpvName, QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.mpris.MediaPlayer2.Player"), *probe);
        return mpv.property(property);
    }
    double playerSeconds() { return player("Position").toLongLong() / 1e6; }

    const Element* find(const QString& name) { return driver->find(name); }
    bool shows(const QString& name)
    {
        driver->wait(0);
        return find(name) != nullptr;
    }

    testsupport::SessionBus bus;
    QTemporaryDir media;
    std::unique_ptr<QDBusConnection> probe;
    std::unique_ptr<viewkit::HostingView> view;
    std::unique_ptr<viewkit::ViewDriver> driver;
};

} // namespace

TEST_F(NowPlayingWithMpv, theMusicTabShowsThePlayingTrackAndControlsThePlayer)
{
    const auto mpv
        = mpvplayer::start({tone(QStringLiteral("first.ogg"), QStringLiteral("Night Drive"), QStringLiteral("Aurora")),
            tone(QStringLiteral("second.ogg"), QStringLiteral("Second Song"), QStringLiteral("Beta"))});
    ASSERT_TRUE(bus.waitForName(mpvName, startTimeoutMs));
    // The model follows the players the real watcher sees: mpv, already running when it starts.
    platform::MprisNowPlayingWatcher watcher(*probe);
    EXPECT_FALSE(watcher.playing()) << "nothing said yet";
    QObject::connect(&watcher, &platform::NowPlayingWatcher::anyPlayerChanged, &watcher,
        [this](bool any) { platform.nowPlayingWatcher.setAnyPlayer(any); });
    ASSERT_TRUE(waitUntil([&] { return watcher.anyPlayer(); }, actTimeoutMs)) << "mpv was not found on the bus";

    build().nowPlaying().library = QStringLiteral(TUNEWIRE_LIBRARY_PATH);
    model->start();
    NowPlayingCenter& center = model->nowPlaying();
    view = std::make_unique<viewkit::HostingView>([this] { return viewkit::View(ostrel::MusicTab {*model}); });
    view->resize(640, 280);
    view->show();
    view->layoutNow();
    driver = std::make_unique<viewkit::ViewDriver>(*view);

    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("Night Drive")); }, startTimeoutMs))
        << "the track never showed";
    EXPECT_TRUE(shows(QStringLiteral("Aurora")));
    ASSERT_TRUE(waitUntil([&] { return center.artworkColor.untracked().has_value(); }, actTimeoutMs));
    const QColor accent = *center.artworkColor.untracked();
    EXPECT_NEAR(accent.hsvHue(), QColor(0x20, 0x40, 0xC0).hsvHue(), 3) << "the cover's blue";
    EXPECT_TRUE(model->musicLive());

    driver->tap(*find(QStringLiteral("Pause")));
    EXPECT_TRUE(waitUntil([&] { return player("PlaybackStatus").toString() == u"Paused"; }, actTimeoutMs))
        << "pause never reached mpv";
    EXPECT_TRUE(waitUntil([&] { return !watcher.playing(); }, actTimeoutMs));
    driver->tap(*find(QStringLiteral("Play")));
    EXPECT_TRUE(waitUntil([&] { return player("PlaybackStatus").toString() == u"Playing"; }, actTimeoutMs))
        << "play never reached mpv";
    EXPECT_TRUE(waitUntil([&] { return watcher.playing(); }, actTimeoutMs)) << "the watcher missed the player's state";

    // A tap on the bar at 42 of the track's 60 seconds.
    const double duration = center.track.untracked()->duration;
    ASSERT_GT(duration, 50);
    const QRectF area = scrubberBar(driver->root());
    driver->tap(QPointF(area.left() + area.width() * 42 / duration, area.center().y()));
    EXPECT_TRUE(waitUntil([&] { return std::abs(playerSeconds() - 42) < 2; }, actTimeoutMs))
        << "the player is at " << playerSeconds() << " s";

    driver->tap(*find(QStringLiteral("Next")));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Second Song")); }, actTimeoutMs))
        << "next never reached mpv";

    // A helper killed while it runs is started again and reports again.
    const std::optional<qint64> helper = center.helperProcessId();
    ASSERT_TRUE(helper);
    ::kill(pid_t(*helper), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return center.pendingRelaunch().has_value(); }, actTimeoutMs));
    EXPECT_EQ(center.pendingRelaunch().value_or(-1), 3.0);
    EXPECT_TRUE(shows(QStringLiteral("Second Song"))) << "the last track stays while the helper restarts";
    EXPECT_TRUE(waitUntil([&] { return center.helperProcessId() && center.restarts == 0; }, startTimeoutMs));

    // The player leaves: the watcher forgets its state and the helper, with nothing to read, ends.
    ::kill(mpv->pid(), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !watcher.playing(); }, actTimeoutMs));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Nothing playing")); }, actTimeoutMs));
    EXPECT_TRUE(waitUntil([&] { return !watcher.anyPlayer() && !center.helperProcessId(); }, actTimeoutMs));
}

TEST_F(NowPlayingWithMpv, theHelperRunsOnlyWhileAPlayerDoes)
{
    platform::MprisNowPlayingWatcher watcher(*probe);
    QObject::connect(&watcher, &platform::NowPlayingWatcher::anyPlayerChanged, &watcher,
        [this](bool any) { platform.nowPlayingWatcher.setAnyPlayer(any); });
    build().nowPlaying().library = QStringLiteral(TUNEWIRE_LIBRARY_PATH);
    model->start();
    NowPlayingCenter& center = model->nowPlaying();
    runFor(300);
    EXPECT_FALSE(center.helperProcessId()) << "no player yet";

    const auto mpv
        = mpvplayer::start({tone(QStringLiteral("song.ogg"), QStringLiteral("Late Song"), QStringLiteral("Gamma"))});
    const auto titled = [&](const QString& title) {
        const std::optional<ostrel::NowPlayingTrack>& shown = center.track.untracked();
        return shown && shown->title == title;
    };
    EXPECT_TRUE(waitUntil([&] { return titled(QStringLiteral("Late Song")); }, startTimeoutMs))
        << "the helper never reported the player that came";

    // The music setting still rules while a player runs.
    model->updateSettings([](auto& s) { s.musicInNotch = false; });
    EXPECT_FALSE(center.helperProcessId());
    model->updateSettings([](auto& s) { s.musicInNotch = true; });
    // A command given while the helper is still starting reaches the player once it runs.
    ASSERT_FALSE(center.helperProcessId());
    center.send(ostrel::NowPlayingCommand::togglePlayPause());
    EXPECT_TRUE(waitUntil([&] { return player("PlaybackStatus").toString() == u"Paused"; }, startTimeoutMs))
        << "the command sent while the helper started was lost";
    EXPECT_TRUE(waitUntil([&] { return titled(QStringLiteral("Late Song")); }, startTimeoutMs));

    ::kill(mpv->pid(), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return !center.helperProcessId(); }, actTimeoutMs));
    EXPECT_FALSE(center.track.untracked());
}

TEST_F(NowPlayingWithMpv, aHelperThatKeepsDyingEndsUnavailable)
{
    // Without a bus the helper says "unavailable" and exits each time it starts.
    const QByteArray previous = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + media.filePath(QStringLiteral("no-bus"))).toUtf8());
    NowPlayingCenter center(platform.workspace, QStringLiteral(TUNEWIRE_LIBRARY_PATH), 0.05);
    center.start();
    const bool gaveUp = waitUntil([&] { return center.stale.untracked(); }, startTimeoutMs);
    qputenv("DBUS_SESSION_BUS_ADDRESS", previous);
    ASSERT_TRUE(gaveUp);
    EXPECT_TRUE(center.unavailable.untracked());
    EXPECT_EQ(center.restarts, 5);
    runFor(200);
    EXPECT_FALSE(center.helperProcessId()) << "nothing starts after giving up";

    // With a bus again, a stop and a start bring it back: it reports nothing playing.
    center.stop();
    center.start();
    EXPECT_TRUE(waitUntil([&] { return center.helperProcessId().has_value(); }, startTimeoutMs));
    const qint64 first = center.helperProcessId().value_or(-1);
    center.launch();
    EXPECT_EQ(center.helperProcessId().value_or(-2), first) << "never two helpers";
    center.stop();
}
