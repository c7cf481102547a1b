// The parts of the helper library that need no bus: reading command lines, reading cover art,
// writing reports (read back with the app's own parser) and choosing among players.
#include "DecimalCommaLocale.h"

#include "NowPlaying/Artwork.h"
#include "NowPlaying/Base64.h"
#include "NowPlaying/Command.h"
#include "NowPlaying/Player.h"
#include "NowPlaying/PlayerChoice.h"
#include "NowPlaying/Reporter.h"

#include "OstrelCore/NowPlaying/NowPlayingMessage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tunewire;
using ostrel::NowPlayingMessage;

namespace {

// Number reading and writing must not follow the locale the interpreter runs under.
class TunewireParts : public DecimalCommaLocaleTest {
protected:
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    static std::string fileUrl(const QString& path) { return "file://" + path.toStdString(); }

    QTemporaryDir folder;
};

// What the app reads from a report line.
NowPlayingMessage::Track readTrack(const std::string& line)
{
    const auto message = NowPlayingMessage::parse(QByteArray::fromStdString(line), QDateTime::currentDateTimeUtc());
    const auto* track = message ? std::get_if<NowPlayingMessage::Track>(&message->value) : nullptr;
    EXPECT_TRUE(track) << line;
    return track ? *track : NowPlayingMessage::Track {};
}

Player player(const std::string& title, const std::string& artUrl = {})
{
    Player p;
    p.busName = "org.mpris.MediaPlayer2.test";
    p.title = title;
    p.artUrl = artUrl;
    p.readAt = 1'700'000'000.25;
    return p;
}

} // namespace

TEST_F(TunewireParts, commandLinesAreMatchedExactlyAfterTrimming)
{
    using Kind = Command::Kind;
    const struct {
        const char* line;
        Kind kind;
        double seconds;
    } cases[] = {
        {"toggle\n", Kind::toggle, 0},
        {"toggle", Kind::toggle, 0},
        {"  next \r\n", Kind::next, 0},
        {"previous\n", Kind::previous, 0},
        {"\xc2\xa0toggle\xe2\x80\xa8\n", Kind::toggle, 0}, // no-break space and line separator
        {"seek 93.50\n", Kind::seek, 93.5},
        {"seek 1.5\n", Kind::seek, 1.5},
        {"seek    12\n", Kind::seek, 12},
        {"seek -3.5\n", Kind::seek, -3.5},
        {"seek +2\n", Kind::seek, 2},
        {"seek 1e1\n", Kind::seek, 10},
        {"seek .5\n", Kind::seek, 0.5},
        {"seek 7 seconds\n", Kind::seek, 7},
        {"seek 1,5\n", Kind::seek, 1},
        // Not commands: unreadable seek targets (seeking to 0 in their place would restart the
        // track), letter case, no space after seek, other words, empty lines, bad UTF-8.
        {"seek abc\n", Kind::none, 0},
        {"seek inf\n", Kind::none, 0},
        {"seek -infinity\n", Kind::none, 0},
        {"seek nan\n", Kind::none, 0},
        {"seek 1e999\n", Kind::none, 0},
        {"seek 1e400\n", Kind::none, 0},
        {"seek 0x10\n", Kind::none, 0},
        {"seek 12abc\n", Kind::none, 0},
        {"Toggle\n", Kind::none, 0},
        {"NEXT\n", Kind::none, 0},
        {"seek\n", Kind::none, 0},
        {"seek10\n", Kind::none, 0},
        {"togglex\n", Kind::none, 0},
        {"play\n", Kind::none, 0},
        {"\n", Kind::none, 0},
        {"", Kind::none, 0},
        {"\xfftoggle\n", Kind::none, 0},
        {"toggle\xc0\x80\n", Kind::none, 0},
    };
    for (const auto& c : cases) {
        const Command command = Command::parse(c.line);
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
    }
}

TEST_F(TunewireParts, coverArtIsReadOnlyFromSmallLocalRegularFiles)
{
    const QByteArray picture("\x89PNG picture bytes", 18);
    const QString cover = writeFile(QStringLiteral("cover.png"), picture);
    const QString spaced = writeFile(QStringLiteral("with space/cover.png"), picture);
    const QString empty = writeFile(QStringLiteral("empty.png"), {});
    const QString largest = writeFile(QStringLiteral("largest.png"), QByteArray(largestArtworkFile, 'x'));
    const QString tooLarge = writeFile(QStringLiteral("large.png"), QByteArray(largestArtworkFile + 1, 'x'));
    const QString fifo = folder.filePath(QStringLiteral("fifo.png"));
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);

    const struct {
        std::string url;
        std::optional<QByteArray> expected;
    } cases[] = {
        {fileUrl(cover), picture},
        {"file://localhost" + cover.toStdString(), picture},
        {fileUrl(folder.path()) + "/with%20space/cover.png", picture},
        {fileUrl(spaced), picture},
        {fileUrl(largest), QByteArray(largestArtworkFile, 'x')},
        {fileUrl(tooLarge), std::nullopt},
        {fileUrl(empty), std::nullopt},
        {fileUrl(fifo), std::nullopt}, // must not block either
        {fileUrl(folder.path()), std::nullopt},
        {fileUrl(folder.filePath(QStringLiteral("missing.png"))), std::nullopt},
        {fileUrl(cover) + "%00.txt", std::nullopt},
        {fileUrl(folder.path()) + "/%zzcover.png", std::nullopt},
        {"file://otherhost" + cover.toStdString(), std::nullopt},
        {"http://localhost" + cover.toStdString(), std::nullopt},
        {"https://example.com/cover.png", std::nullopt},
        {cover.toStdString(), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto bytes = readArtwork(c.url);
        ASSERT_EQ(bytes.has_value(), c.expected.has_value()) << c.url;
        if (bytes) {
            EXPECT_EQ(QByteArray::fromStdString(*bytes), *c.expected) << c.url;
        }
    }
}

TEST_F(TunewireParts, reportLinesHoldEveryFieldAsTheAppReadsThem)
{
    Player full = player("Blue \"Live\"\\ \x01 Sång");
    full.artist = "Ana, Bo";
    full.duration = 183.5;
    full.elapsed = 12.25;
    full.rate = 1;
    full.playing = true;
    Reporter reporter;
    EXPECT_EQ(reporter.report(&full, "mpv"),
        R"({"type":"track","title":"Blue \"Live\"\\ \u0001 Sång","artist":"Ana, Bo","album":"","duration":183.5,)"
        R"("elapsed":12.25,"rate":1,"playing":true,"timestamp":1700000000.25,"bundle":"mpv","artwork":null})");

    const auto read = readTrack(reporter.report(&full, "mpv"));
    EXPECT_EQ(read.track.title, QStringLiteral("Blue \"Live\"\\ \x01 Sång"));
    EXPECT_DOUBLE_EQ(read.track.duration, 183.5);
    EXPECT_EQ(read.track.reportedAt, QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC));

    // Numbers the player did not give read as 0; an empty bundle is left out.
    const Player quiet = player("Quiet");
    const Player untitled = player("");
    EXPECT_EQ(Reporter().report(&quiet, ""),
        R"({"type":"track","title":"Quiet","artist":"","album":"","duration":0,"elapsed":0,"rate":0,)"
        R"("playing":false,"timestamp":1700000000.25,"artwork":null})");
    EXPECT_EQ(Reporter().report(nullptr, "mpv"), R"({"type":"none"})");
    EXPECT_EQ(Reporter().report(&untitled, "mpv"), R"({"type":"none"})");
    EXPECT_EQ(Reporter::unavailable(), R"({"type":"unavailable"})");
}

TEST_F(TunewireParts, artworkIsSentOnlyWhenItChanges)
{
    const QByteArray first("first picture");
    const QString cover = writeFile(QStringLiteral("cover.png"), first);
    Reporter reporter;
    const auto sent = [&](const Player& p) { return readTrack(reporter.report(&p, "mpv")).artwork; };

    EXPECT_EQ(sent(player("One", fileUrl(cover))), first);
    EXPECT_EQ(sent(player("One", fileUrl(cover))), std::nullopt);
    // The same picture under a new title is sent again.
    EXPECT_EQ(sent(player("Two", fileUrl(cover))), first);
    // A new picture under the same title is sent.
    writeFile(QStringLiteral("cover.png"), "second picture");
    EXPECT_EQ(sent(player("Two", fileUrl(cover))), QByteArray("second picture"));
    // A picture that disappears is sent once, as null.
    EXPECT_EQ(sent(player("Two")), QByteArray());
    EXPECT_EQ(sent(player("Two")), std::nullopt);
    // After "none" the same song sends its artwork again.
    EXPECT_EQ(reporter.report(nullptr, ""), R"({"type":"none"})");
    EXPECT_EQ(sent(player("Two")), QByteArray());
}

// A cover file that has not changed is neither read nor hashed again at the next report: bytes
// swapped in under the same size and time go unseen until the report has to send them.
TEST_F(TunewireParts, anUnchangedCoverFileIsNotReadAgain)
{
    const QString cover = writeFile(QStringLiteral("cover.png"), "first picture");
    Reporter reporter;
    const auto sent = [&](const Player& p) { return readTrack(reporter.report(&p, "mpv")).artwork; };
    EXPECT_EQ(sent(player("One", fileUrl(cover))), QByteArray("first picture"));

    struct stat before { };
    ASSERT_EQ(::stat(cover.toLocal8Bit().constData(), &before), 0);
    writeFile(QStringLiteral("cover.png"), "other picture");
    const timespec times[] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, cover.toLocal8Bit().constData(), times, 0), 0);
    EXPECT_EQ(sent(player("One", fileUrl(cover))), std::nullopt);
    // A new title sends the picture, read as it now is.
    EXPECT_EQ(sent(player("Two", fileUrl(cover))), QByteArray("other picture"));
}

TEST_F(TunewireParts, aNumberJsonCannotHoldIsLeftOutAndTheRestStillReported)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    Player odd = player("Odd");
    odd.duration = inf;
    odd.elapsed = nan;
    odd.rate = -inf;
    odd.playing = true;
    const std::string line = Reporter().report(&odd, "mpv");
    EXPECT_EQ(line,
        R"({"type":"track","title":"Odd","artist":"","album":"","playing":true,)"
        R"("timestamp":1700000000.25,"bundle":"mpv","artwork":null})");
    const auto read = readTrack(line);
    EXPECT_EQ(read.track.title, QStringLiteral("Odd"));
    EXPECT_EQ(read.track.duration, 0);
    EXPECT_EQ(read.track.elapsed, 0);
    EXPECT_TRUE(read.track.isPlaying);
}

TEST_F(TunewireParts, base64IsTheStandardAlphabetWithPadding)
{
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const auto& c : cases)
        EXPECT_EQ(base64(c.bytes), c.text) << c.bytes;
}

TEST_F(TunewireParts, thePlayingPlayerIsChosenElseTheOneThatPlayedLast)
{
    const auto named = [](const std::string& suffix, const std::string& title, bool playing) {
        Player p = player(title);
        p.busName = "org.mpris.MediaPlayer2." + suffix;
        p.playing = playing;
        return p;
    };
    const auto chosen = [](PlayerChoice& choice, const std::vector<Player>& players) {
        const Player* p = choice.choose(players);
        return p ? p->busName.substr(std::string("org.mpris.MediaPlayer2.").size()) : std::string("(none)");
    };

    PlayerChoice choice;
    EXPECT_EQ(chosen(choice, {}), "(none)");
    // Nothing has played yet: the first player with a title.
    EXPECT_EQ(chosen(choice, {named("a", "", false), named("b", "Song", false)}), "b");
    EXPECT_EQ(chosen(choice, {named("a", "One", false), named("b", "Two", true)}), "b");
    // Paused now, it played last.
    EXPECT_EQ(chosen(choice, {named("a", "One", false), named("b", "Two", false)}), "b");
    EXPECT_EQ(chosen(choice, {named("a", "One", true), named("b", "Two", false)}), "a");
    // While it plays it stays chosen, even when another starts.
    EXPECT_EQ(chosen(choice, {named("a", "One", true), named("b", "Two", true)}), "a");
    // Gone from the bus: the other player.
    EXPECT_EQ(chosen(choice, {named("b", "Two", false)}), "b");
}
