// libtunewire end to end: started through /usr/bin/perl and the loader like the app starts it,
// against mpv with its MPRIS plugin on a private session bus.
#include "DecimalCommaLocale.h"
#include "HelperProcess.h"
#include "MpvPlayer.h"

#include "Support/HungPeer.h"
#include "Support/SessionBus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using ostrel::NowPlayingCommand;
using ostrel::NowPlayingMessage;
using Track = NowPlayingMessage::Track;

namespace {

// Generous: under a full parallel test run mpv may take seconds to start.
constexpr int startTimeoutMs = 30000;
constexpr int reportTimeoutMs = 10000;

class TunewireWithMpv : public DecimalCommaLocaleTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(mpvplayer::mprisPlugin().isEmpty()) << "mpv-mpris is not installed";
        // mpv shows the picture beside the audio files as the cover.
        QFile cover(media.filePath(QStringLiteral("cover.jpg")));
        ASSERT_TRUE(cover.open(QIODevice::WriteOnly));
        cover.write(coverBytes);
    }

    QString tone(const QString& file, const QString& title, const QString& artist, const QString& album = {})
    {
        return mpvplayer::tone(QDir(media.path()), file, title, artist, album);
    }

    const QByteArray coverBytes = QByteArray("\x89PNG\r\n\x1a\n not really a picture \x00\xff", 32);
    testsupport::SessionBus bus;
    QTemporaryDir media;
};

bool titled(const Track& t, const char* title)
{
    return t.track.title == QLatin1StringView(title);
}

} // namespace

TEST_F(TunewireWithMpv, reportsThePlayingTrackAndCarriesOutCommands)
{
    const auto mpv = mpvplayer::start({tone(QStringLiteral("first.ogg"), QStringLiteral("First Song"),
                                           QStringLiteral("Alpha Band"), QStringLiteral("Probe")),
        tone(QStringLiteral("second.ogg"), QStringLiteral("Second Song"), QStringLiteral("Beta"))});
    // The helper's numbers must not follow a decimal-comma locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCPATH"), locale().folder());
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(DecimalCommaLocale::name));
    HelperProcess helper(environment);

    const auto first = helper.waitForTrack([](const Track& t) { return titled(t, "First Song"); }, startTimeoutMs);
    ASSERT_TRUE(first) << "no report of the first song";
    EXPECT_EQ(first->track.artist, QStringLiteral("Alpha Band"));
    EXPECT_EQ(first->track.album, QStringLiteral("Probe"));
    EXPECT_NEAR(first->track.duration, 60, 0.5);
    EXPECT_TRUE(first->track.isPlaying);
    EXPECT_DOUBLE_EQ(first->track.rate, 1);
    EXPECT_EQ(first->track.bundleID, QStringLiteral("mpv"));
    EXPECT_LT(std::abs(first->track.reportedAt.secsTo(QDateTime::currentDateTimeUtc())), 30);
    // The first report of a song carries its artwork; later ones of the same song leave it out.
    EXPECT_EQ(first->artwork, coverBytes);

    // A line that is no command (letter case counts) changes nothing but still brings a report.
    helper.sendLine("Toggle");
    const auto same = helper.nextTrack(reportTimeoutMs);
    ASSERT_TRUE(same);
    EXPECT_TRUE(titled(*same, "First Song"));
    EXPECT_TRUE(same->track.isPlaying);
    EXPECT_FALSE(same->artwork.has_value());

    helper.send(NowPlayingCommand::togglePlayPause());
    ASSERT_TRUE(helper.waitForTrack([](const Track& t) { return !t.track.isPlaying; }, reportTimeoutMs))
        << "toggle did not pause";

    helper.send(NowPlayingCommand::seek(10));
    const auto sought
        = helper.waitForTrack([](const Track& t) { return std::abs(t.track.elapsed - 10) < 1.5; }, reportTimeoutMs);
    ASSERT_TRUE(sought) << "seek 10.00 did not move the position near 10 s";
    EXPECT_FALSE(sought->track.isPlaying);

    // Unreadable seek targets and an over-long line (whose tail reads "next") change nothing.
    for (const QByteArray& line : {QByteArrayLiteral("seek later"), QByteArrayLiteral("seek nan"),
             QByteArrayLiteral("seek inf"), QByteArrayLiteral("seek 1e400"), QByteArrayLiteral("seek 0x10"),
             QByteArray(255, 'A') + "next", QByteArray(1000, ' ') + "next"})
        helper.sendLine(line);
    helper.send(NowPlayingCommand::seek(20));
    bool moved = false;
    const auto later = helper.waitForTrack(
        [&](const Track& t) {
            moved = moved || !titled(t, "First Song") || t.track.elapsed < 5;
            return std::abs(t.track.elapsed - 20) < 1.5;
        },
        reportTimeoutMs);
    ASSERT_TRUE(later) << "seek 20 did not arrive";
    EXPECT_FALSE(moved) << "a dropped line moved the player";

    helper.send(NowPlayingCommand::next());
    const auto second = helper.waitForTrack([](const Track& t) { return titled(t, "Second Song"); }, reportTimeoutMs);
    ASSERT_TRUE(second) << "next did not reach the second song";
    EXPECT_EQ(second->track.artist, QStringLiteral("Beta"));
    EXPECT_EQ(second->track.album, QString());
    // The same picture under a new title is sent again.
    EXPECT_EQ(second->artwork, coverBytes);

    EXPECT_EQ(helper.closeInputAndWait(reportTimeoutMs), 0);
}

TEST_F(TunewireWithMpv, reportsThePlayerThatPlaysThenTheOneThatPlayedLast)
{
    const auto paused = mpvplayer::start(
        {tone(QStringLiteral("first.ogg"), QStringLiteral("First Song"), QStringLiteral("Alpha"))}, true);
    HelperProcess helper;
    const auto first = helper.waitForTrack([](const Track& t) { return titled(t, "First Song"); }, startTimeoutMs);
    ASSERT_TRUE(first) << "no report of the paused player";
    EXPECT_FALSE(first->track.isPlaying);

    const auto playing
        = mpvplayer::start({tone(QStringLiteral("second.ogg"), QStringLiteral("Second Song"), QStringLiteral("Beta"))});
    ASSERT_TRUE(helper.waitForTrack(
        [](const Track& t) { return titled(t, "Second Song") && t.track.isPlaying; }, startTimeoutMs))
        << "the playing player was not chosen";

    // Commands go to the reported player; paused, it stays chosen as the one that played last.
    helper.send(NowPlayingCommand::togglePlayPause());
    ASSERT_TRUE(helper.waitForTrack([](const Track& t) { return !t.track.isPlaying; }, reportTimeoutMs));
    helper.sendLine("");
    const auto after = helper.nextTrack(reportTimeoutMs);
    ASSERT_TRUE(after);
    EXPECT_TRUE(titled(*after, "Second Song"));
    EXPECT_FALSE(after->track.isPlaying);

    EXPECT_EQ(helper.closeInputAndWait(reportTimeoutMs), 0);
}

// Players that never answer are asked together with the others, so the report of the one that
// does waits one time-out in all rather than one for each: with eight hung players ahead of it,
// asking them in turn would hold every report for sixteen seconds.
TEST_F(TunewireWithMpv, playersThatNeverAnswerHoldUpAReportOnlyOnce)
{
    std::vector<std::string> hung;
    for (int i = 0; i < 8; ++i)
        hung.push_back("org.mpris.MediaPlayer2.hung" + std::to_string(i));
    const auto peer = testsupport::startHungPeer(hung, bus.address());
    const auto mpv = mpvplayer::start(
        {tone(QStringLiteral("heard.ogg"), QStringLiteral("Heard Song"), QStringLiteral("Epsilon"))});
    HelperProcess helper;
    ASSERT_TRUE(helper.waitForTrack(
        [](const Track& t) { return titled(t, "Heard Song") && t.track.isPlaying; }, startTimeoutMs));

    helper.send(NowPlayingCommand::togglePlayPause());
    ASSERT_TRUE(helper.waitForTrack([](const Track& t) { return !t.track.isPlaying; }, reportTimeoutMs))
        << "the pause was not reported while the hung players kept silent";
    EXPECT_EQ(helper.closeInputAndWait(reportTimeoutMs), 0);
}

// MPRIS signals nothing as the position advances: while the player plays, its state is reported
// again every few seconds; paused, only a change brings a report.
TEST_F(TunewireWithMpv, repeatsAPlayingPlayersStateButNotAPausedOnes)
{
    const auto mpv = mpvplayer::start(
        {tone(QStringLiteral("steady.ogg"), QStringLiteral("Steady Song"), QStringLiteral("Delta"))});
    HelperProcess helper;
    ASSERT_TRUE(helper.waitForTrack(
        [](const Track& t) { return titled(t, "Steady Song") && t.track.isPlaying; }, startTimeoutMs));
    const auto again = helper.nextTrack(reportTimeoutMs);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->track.isPlaying);

    helper.send(NowPlayingCommand::togglePlayPause());
    ASSERT_TRUE(helper.waitForTrack([](const Track& t) { return !t.track.isPlaying; }, reportTimeoutMs));
    // The command's own follow-up report comes a moment after the player's signal.
    while (helper.next(1500)) { }
    EXPECT_FALSE(helper.next(6500)) << "a report of a paused player with nothing changed";
    EXPECT_EQ(helper.closeInputAndWait(reportTimeoutMs), 0);
}

// With no player the helper reports nothing playing once and then sleeps until a player comes.
TEST(Tunewire, reportsNothingOnceWhenNoPlayerIsOnTheBusThenWaitsForOne)
{
    testsupport::SessionBus bus;
    QTemporaryDir folder;
    HelperProcess helper;
    const auto first = helper.next(startTimeoutMs);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::holds_alternative<NowPlayingMessage::Nothing>(first->value));
    EXPECT_FALSE(helper.next(7000)) << "a report with nothing changed";

    const auto player = mpvplayer::start({mpvplayer::tone(
        QDir(folder.path()), QStringLiteral("late.ogg"), QStringLiteral("Late Song"), QStringLiteral("Gamma"), {})});
    EXPECT_TRUE(helper.waitForTrack([](const Track& t) { return titled(t, "Late Song"); }, startTimeoutMs));
    EXPECT_EQ(helper.closeInputAndWait(reportTimeoutMs), 0);
}

TEST(Tunewire, reportsUnavailableAndExitsWithoutASessionBus)
{
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
        QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus")));
    // Without a display libdbus can't start a bus of its own either.
    environment.remove(QStringLiteral("DISPLAY"));
    HelperProcess helper(environment);
    EXPECT_EQ(helper.waitForExit(startTimeoutMs), QByteArray("{\"type\":\"unavailable\"}\n"));
    EXPECT_EQ(helper.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.process().exitCode(), 1);
}
