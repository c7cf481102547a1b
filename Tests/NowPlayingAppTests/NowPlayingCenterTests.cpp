// The now-playing client: its line reading, how it applies messages, its local updates on send,
// and how it restarts a helper that dies (a real /usr/bin/perl whose loader fails).
#include "Ostrel/Features/NowPlaying/NowPlayingCenter.h"

#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/Testing/FakeMediaPlayerControl.h"
#include "Platform/Testing/FakeWorkspace.h"
#include "Support/EventLoop.h"
#include "Support/PngBytes.h"
#include "Support/TlsStub.h"

#include <QPixmap>
#include <QTemporaryFile>

#include <gtest/gtest.h>

using ostrel::NowPlayingCenter;
using ostrel::NowPlayingCommand;
using ostrel::NowPlayingMessage;
using ostrel::NowPlayingTrack;

namespace {

QByteArray trackLine(const QString& title, bool playing, const QByteArray& extra = {})
{
    return QStringLiteral(R"({"type":"track","title":"%1","artist":"A","album":"B","duration":180,"elapsed":20,)"
                          R"("timestamp":1700000000,"rate":1,"playing":%2%3})")
               .arg(title, playing ? QStringLiteral("true") : QStringLiteral("false"), QString::fromUtf8(extra))
               .toUtf8()
        + '\n';
}

QByteArray png(const QColor& color)
{
    return filledPng(QSize(8, 8), color);
}

QByteArray artworkField(const QByteArray& bytes)
{
    return ",\"artwork\":\"" + bytes.toBase64() + '"';
}

class NowPlayingCenterTest : public ::testing::Test {
protected:
    platform::FakeWorkspace workspace;
    NowPlayingCenter center {workspace, std::nullopt};
    QStringList changes;

    void SetUp() override
    {
        center.onTrackChange = [this](const NowPlayingTrack& track) { changes << track.title; };
    }
    QString shownTitle() const { return center.track.untracked() ? center.track.untracked()->title : QString(); }
};

} // namespace

TEST_F(NowPlayingCenterTest, linesAreAppliedWhenTheirLineFeedArrivesAndGarbageChangesNothing)
{
    center.received(trackLine(QStringLiteral("One"), true) + trackLine(QStringLiteral("Two"), true));
    EXPECT_EQ(changes, QStringList({QStringLiteral("One"), QStringLiteral("Two")}))
        << "both messages of one chunk, in order";

    const QByteArray split = trackLine(QStringLiteral("Three"), true);
    center.received(split.left(10));
    center.received(split.mid(10, 30));
    EXPECT_EQ(shownTitle(), QStringLiteral("Two"));
    center.received(split.mid(40));
    EXPECT_EQ(shownTitle(), QStringLiteral("Three"));

    for (const QByteArray& garbage : {QByteArray("\n"), QByteArray("{\"type\":\"Track\"}\n"), QByteArray("[1,2]\n"),
             QByteArray("\xff\xfe\x00zz\n", 6), QByteArray("{\"type\":\"none\"\n")})
        center.received(garbage);
    EXPECT_EQ(shownTitle(), QStringLiteral("Three"));

    center.received("{\"type\":\"no");
    EXPECT_EQ(center.bufferedBytes(), 11) << "a trailing partial line waits";
    center.received("ne\"}\n");
    EXPECT_FALSE(center.track.untracked());
    EXPECT_EQ(center.bufferedBytes(), 0);
}

TEST_F(NowPlayingCenterTest, aLineOverTheLimitIsDroppedUpToItsLineFeedWithoutGrowingTheBuffer)
{
    center.received(trackLine(QStringLiteral("Before"), true));
    // 20 MB without a line feed, in the helper's chunk sizes, whose tail looks like a message.
    const QByteArray chunk(64 * 1024, 'x');
    qsizetype most = 0;
    for (qsizetype sent = 0; sent < 20 * 1000 * 1000; sent += chunk.size()) {
        center.received(chunk);
        most = std::max(most, center.bufferedBytes());
    }
    center.received(trackLine(QStringLiteral("Tail of the long line"), true).chopped(1));
    EXPECT_LE(most, NowPlayingCenter::lineLimit);
    EXPECT_EQ(center.bufferedBytes(), 0) << "the rest of the long line is skipped, not kept";

    center.received("\n" + trackLine(QStringLiteral("After"), true));
    EXPECT_EQ(changes, QStringList({QStringLiteral("Before"), QStringLiteral("After")}));

    // A line just under the limit still counts.
    const QByteArray padded = trackLine(QStringLiteral("Padded"), true).chopped(2) + ",\"pad\":\"";
    const QByteArray fill(NowPlayingCenter::lineLimit - padded.size() - 2, 'p');
    center.received(padded + fill + "\"}\n");
    EXPECT_EQ(shownTitle(), QStringLiteral("Padded"));
}

TEST_F(NowPlayingCenterTest, onlyANewSongReportedPlayingCountsAsAChange)
{
    const struct {
        const char* name;
        QList<QByteArray> lines;
        QStringList changes;
    } cases[] = {
        {"first track after start, playing", {trackLine(QStringLiteral("A"), true)}, {QStringLiteral("A")}},
        {"same song with a new position",
            {trackLine(QStringLiteral("A"), true), trackLine(QStringLiteral("A"), true, ",\"elapsed\":99")},
            {QStringLiteral("A")}},
        {"new song paused, then the same song playing",
            {trackLine(QStringLiteral("A"), false), trackLine(QStringLiteral("A"), true)}, {}},
        {"after nothing playing, the same title is new again",
            {trackLine(QStringLiteral("A"), true), "{\"type\":\"none\"}\n", trackLine(QStringLiteral("A"), true)},
            {QStringLiteral("A"), QStringLiteral("A")}},
    };
    for (const auto& c : cases) {
        center.stop();
        changes.clear();
        for (const QByteArray& line : c.lines)
            center.received(line);
        EXPECT_EQ(changes, c.changes) << c.name;
    }
}

TEST_F(NowPlayingCenterTest, artworkAndItsAccentColour)
{
    center.received(trackLine(QStringLiteral("Red"), true, artworkField(png(QColor(0x60, 0x08, 0x08)))));
    ASSERT_TRUE(center.artwork.untracked());
    ASSERT_TRUE(center.artworkColor.untracked());
    const QColor red = *center.artworkColor.untracked();
    EXPECT_TRUE(red.hsvHue() <= 2 || red.hsvHue() >= 358) << red.hsvHue();
    EXPECT_NEAR(red.valueF(), 0.85, 0.01) << "a dark red is lifted to brightness 0.85";

    center.received(trackLine(QStringLiteral("Next song, no artwork key"), true));
    EXPECT_TRUE(center.artwork.untracked()) << "a report without artwork keeps what is shown";

    center.received(trackLine(QStringLiteral("Grey"), true, artworkField(png(QColor(0x80, 0x80, 0x84)))));
    EXPECT_TRUE(center.artwork.untracked());
    EXPECT_FALSE(center.artworkColor.untracked()) << "greyish artwork gives no accent";

    center.received(trackLine(QStringLiteral("Broken"), true, artworkField("not a picture")));
    EXPECT_FALSE(center.artwork.untracked());
    EXPECT_FALSE(center.artworkColor.untracked());
    EXPECT_EQ(shownTitle(), QStringLiteral("Broken")) << "the track shows without its artwork";
}

TEST_F(NowPlayingCenterTest, artworkThePlayerPublishesOnTheWebIsFetchedOncePerSong)
{
    TlsStub web;
    ASSERT_TRUE(web.isListening());
    web.answer(QStringLiteral("/cover.png"), TlsStub::response(200, "image/png", png(QColor(0x10, 0x20, 0xA0))));
    platform::FakeMediaPlayerControl players;
    players.artwork.insert(QStringLiteral("Blue"), web.url(QStringLiteral("/cover.png")));
    ostrel::HTTPClient http;
    bool online = false;
    center.fetchArtworkWith(players, http, [&] { return online; });

    // The helper found no artwork it could read; with online lookups off nothing is asked.
    center.received(trackLine(QStringLiteral("Blue"), true, ",\"artwork\":null"));
    runFor(50);
    EXPECT_TRUE(players.asked.isEmpty());
    EXPECT_TRUE(web.requests().isEmpty());
    center.received(trackLine(QStringLiteral("Off"), true));

    online = true;
    center.received(trackLine(QStringLiteral("Blue"), true, ",\"artwork\":null"));
    ASSERT_TRUE(waitUntil([&] { return center.artwork.untracked().has_value(); }));
    ASSERT_TRUE(center.artworkColor.untracked());
    EXPECT_GT(center.artworkColor.untracked()->blue(), center.artworkColor.untracked()->red());

    center.received(trackLine(QStringLiteral("Blue"), false));
    center.received(trackLine(QStringLiteral("Blue"), true));
    EXPECT_EQ(players.asked, QStringList {QStringLiteral("Blue")}) << "one question per song";
    EXPECT_EQ(web.requests().size(), 1);

    // A song whose artwork the helper sent is not looked up, and one without any shows none.
    center.received(trackLine(QStringLiteral("Red"), true, artworkField(png(QColor(0x60, 0x08, 0x08)))));
    center.received(trackLine(QStringLiteral("Silent"), true, ",\"artwork\":null"));
    ASSERT_TRUE(waitUntil([&] { return players.asked.size() == 2; }));
    runFor(50);
    EXPECT_EQ(players.asked.last(), QStringLiteral("Silent"));
    EXPECT_FALSE(center.artwork.untracked());
}

TEST_F(NowPlayingCenterTest, unavailableStaysThroughNothingAndATrackClearsIt)
{
    center.received("{\"type\":\"unavailable\"}\n{\"type\":\"none\"}\n");
    EXPECT_TRUE(center.unavailable.untracked());
    center.received(trackLine(QStringLiteral("A"), false));
    EXPECT_FALSE(center.unavailable.untracked());
}

TEST_F(NowPlayingCenterTest, sendUpdatesTheShownTrackBeforeTheHelperAnswers)
{
    // Reported 10 s ago at 170 of 180 s, playing at normal speed.
    const QDateTime reported = QDateTime::currentDateTimeUtc().addSecs(-10);
    center.received(
        QStringLiteral(R"({"type":"track","title":"A","duration":180,"elapsed":170,"rate":1,"playing":true,)"
                       R"("timestamp":%1})")
            .arg(reported.toSecsSinceEpoch())
            .toUtf8()
        + '\n');
    center.send(NowPlayingCommand::togglePlayPause());
    NowPlayingTrack shown = *center.track.untracked();
    EXPECT_FALSE(shown.isPlaying);
    EXPECT_DOUBLE_EQ(shown.elapsed, 180) << "capped at the duration";
    EXPECT_LE(std::abs(shown.reportedAt.secsTo(QDateTime::currentDateTimeUtc())), 1);

    center.send(NowPlayingCommand::seek(42));
    EXPECT_DOUBLE_EQ(center.track.untracked()->elapsed, 42);
    center.send(NowPlayingCommand::next());
    EXPECT_DOUBLE_EQ(center.track.untracked()->elapsed, 42);
    EXPECT_TRUE(changes.size() == 1) << "local changes never announce a new song";
}

TEST_F(NowPlayingCenterTest, theShownPlayerIsAnInstalledApplication)
{
    workspace.installed << platform::InstalledApplication {QStringLiteral("mpv"), QStringLiteral("mpv Media Player"),
        QStringLiteral("/usr/share/applications/mpv.desktop")};
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    workspace.icons.insert(QStringLiteral("/usr/share/applications/mpv.desktop"), QIcon(picture));

    for (const QByteArray& bundle : {QByteArray(), QByteArray(",\"bundle\":\"not-installed\"")}) {
        center.received(trackLine(QStringLiteral("A"), true, bundle));
        EXPECT_FALSE(center.player()) << bundle.constData();
        center.openPlayer();
        EXPECT_TRUE(workspace.opened.isEmpty());
    }
    center.received(trackLine(QStringLiteral("A"), true, ",\"bundle\":\"mpv\""));
    const std::optional<platform::InstalledApplication> player = center.player();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, QStringLiteral("mpv Media Player"));
    EXPECT_FALSE(workspace.icon(player->path).isNull());
    center.openPlayer();
    EXPECT_EQ(
        workspace.opened, QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/mpv.desktop"))}));
}

namespace {

// A helper that dies at once: Perl's loader refuses a file that is no library.
class FailingHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(notALibrary.open());
        notALibrary.write("plain text");
        notALibrary.flush();
        center.emplace(workspace, notALibrary.fileName(), step);
    }
    void start() { center->start(); }
    // The delays of the relaunches until the centre gives up or `exits` were scheduled; the last
    // one is still pending on return.
    QList<double> relaunchDelays(int exits)
    {
        QList<double> delays;
        while (delays.size() < exits) {
            if (!waitUntil([&] { return center->pendingRelaunch() || center->stale.untracked(); }, 20000))
                break;
            if (center->stale.untracked())
                break;
            delays << std::round(*center->pendingRelaunch() / step);
            if (delays.size() < exits)
                waitUntil([&] { return !center->pendingRelaunch(); }, 20000);
        }
        return delays;
    }

    static constexpr double step = 0.05;
    platform::FakeWorkspace workspace;
    QTemporaryFile notALibrary;
    std::optional<NowPlayingCenter> center;
};

} // namespace

TEST_F(FailingHelper, relaunchesAfterGrowingDelaysAndGivesUpAtTheFifthExit)
{
    center->received(trackLine(QStringLiteral("Kept"), true));
    start();
    EXPECT_EQ(relaunchDelays(10), QList<double>({1, 2, 3, 4}));
    waitUntil([&] { return !center->pendingRelaunch(); });
    ASSERT_TRUE(waitUntil([&] { return center->stale.untracked(); }));
    EXPECT_TRUE(center->unavailable.untracked());
    EXPECT_EQ(center->restarts, 5);
    EXPECT_FALSE(center->helperProcessId());
    // The last track stays, marked stale; the controls no longer pretend.
    ASSERT_TRUE(center->track.untracked());
    center->send(NowPlayingCommand::togglePlayPause());
    EXPECT_TRUE(center->track.untracked()->isPlaying);

    // Only a stop and a new start try again.
    center->launch();
    EXPECT_FALSE(center->helperProcessId());
    center->stop();
    EXPECT_FALSE(center->stale.untracked());
    start();
    EXPECT_EQ(relaunchDelays(1), QList<double>({1}));
}

TEST_F(FailingHelper, aTrackBetweenExitsStartsTheCountAgain)
{
    start();
    EXPECT_EQ(relaunchDelays(3), QList<double>({1, 2, 3}));
    center->received(trackLine(QStringLiteral("A"), true));
    ASSERT_TRUE(waitUntil([&] { return !center->pendingRelaunch(); }));
    EXPECT_EQ(relaunchDelays(2), QList<double>({1, 2}));
}

TEST_F(FailingHelper, stopCancelsAPendingRelaunch)
{
    start();
    ASSERT_TRUE(waitUntil([&] { return center->pendingRelaunch().has_value(); }));
    center->stop();
    EXPECT_FALSE(center->pendingRelaunch());
    runFor(int(step * 1000 * 3));
    EXPECT_FALSE(center->helperProcessId()) << "the cancelled relaunch did not run";
    EXPECT_EQ(center->restarts, 1);
}

TEST_F(FailingHelper, writingToAHelperThatDiedDoesNotEndTheApplication)
{
    center->received(trackLine(QStringLiteral("A"), true));
    start();
    // Write while the child starts, runs and dies; a SIGPIPE would end this test process.
    for (int i = 0; i < 200 && !center->pendingRelaunch(); ++i) {
        center->send(NowPlayingCommand::next());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_TRUE(waitUntil([&] { return center->pendingRelaunch().has_value(); }));
    center->stop();
    center->send(NowPlayingCommand::seek(5));
    EXPECT_FALSE(center->track.untracked()) << "a stopped centre shows nothing and writes nothing";
}

TEST(NowPlayingCenterLaunch, withoutALibraryTheFeatureIsUnavailable)
{
    platform::FakeWorkspace workspace;
    NowPlayingCenter center(workspace, std::nullopt);
    center.launch();
    EXPECT_FALSE(center.unavailable.untracked()) << "not wanted running: nothing happens";
    center.start();
    EXPECT_TRUE(center.unavailable.untracked());
    EXPECT_FALSE(center.helperProcessId());
}
