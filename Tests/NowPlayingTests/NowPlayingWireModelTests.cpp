// The now-playing wire model: message lines up from the helper, command lines down to it, the
// position of a track and its clock text. Everything runs under a German locale (decimal comma),
// which must change nothing.
#include "DecimalCommaLocale.h"

#include "OstrelCore/NowPlaying/NowPlayingCommand.h"
#include "OstrelCore/NowPlaying/NowPlayingMessage.h"
#include "OstrelCore/NowPlaying/NowPlayingTrack.h"
#include "OstrelCore/NowPlaying/PlaybackClock.h"
#include "OstrelCore/Support/FormatClock.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <functional>
#include <limits>

using namespace ostrel;

namespace {

const QDateTime parsedAt = QDateTime::fromMSecsSinceEpoch(1'750'000'000'000, Qt::UTC);

class NowPlayingWireModel : public DecimalCommaLocaleTest {
protected:
    static NowPlayingMessage::Track parseTrack(const char* line)
    {
        const auto message = NowPlayingMessage::parse(line, parsedAt);
        EXPECT_TRUE(message) << line;
        const auto* track = message ? std::get_if<NowPlayingMessage::Track>(&message->value) : nullptr;
        EXPECT_TRUE(track) << line;
        return track ? *track : NowPlayingMessage::Track {};
    }
};

enum class Outcome { ignored, track, nothing, unavailable };

Outcome outcomeOf(const std::optional<NowPlayingMessage>& message)
{
    if (!message)
        return Outcome::ignored;
    if (std::holds_alternative<NowPlayingMessage::Track>(message->value))
        return Outcome::track;
    if (std::holds_alternative<NowPlayingMessage::Nothing>(message->value))
        return Outcome::nothing;
    return Outcome::unavailable;
}

} // namespace

TEST_F(NowPlayingWireModel, linesGiveTheirMessageOrAreIgnored)
{
    const struct {
        const char* line;
        Outcome expected;
    } cases[] = {
        {R"({"type":"none"})", Outcome::nothing},
        {R"({"type":"unavailable"})", Outcome::unavailable},
        {R"({"type":"track","title":"Song"})", Outcome::track},
        {R"( {"title":"Song","type":"track","extra":[1,2]} )", Outcome::track},
        // A track line without a usable title means nothing plays; it is not ignored.
        {R"({"type":"track"})", Outcome::nothing},
        {R"({"type":"track","title":7})", Outcome::nothing},
        {R"({"type":"track","title":""})", Outcome::nothing},
        {R"({"type":"track","title":null})", Outcome::nothing},
        // Malformed or unknown lines are ignored.
        {R"({"type":"None"})", Outcome::ignored},
        {R"({"type":"Track","title":"Song"})", Outcome::ignored},
        {R"({"type":"UNAVAILABLE"})", Outcome::ignored},
        {R"({"type":1})", Outcome::ignored},
        {R"({"type":null})", Outcome::ignored},
        {R"({"type":"paused"})", Outcome::ignored},
        {R"({"title":"Song"})", Outcome::ignored},
        {R"([{"type":"none"}])", Outcome::ignored},
        {R"("none")", Outcome::ignored},
        {R"({"type":"none")", Outcome::ignored},
        {R"({"type":"track","title":"So)", Outcome::ignored},
        {"", Outcome::ignored},
        {"none", Outcome::ignored},
        {"\xff\xfe", Outcome::ignored},
    };
    for (const auto& c : cases)
        EXPECT_EQ(outcomeOf(NowPlayingMessage::parse(c.line, parsedAt)), c.expected) << c.line;
}

TEST_F(NowPlayingWireModel, trackFieldsAreReadOneByOneWithDefaults)
{
    NowPlayingTrack full;
    full.title = QStringLiteral("Blå Sång");
    full.artist = QStringLiteral("Ana");
    full.album = QStringLiteral("Sea");
    full.duration = 183.5;
    full.elapsed = 12.25;
    full.reportedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'500, Qt::UTC);
    full.rate = 1.5;
    full.isPlaying = true;
    full.bundleID = QStringLiteral("mpv");

    NowPlayingTrack defaults;
    defaults.title = QStringLiteral("Song");
    defaults.reportedAt = parsedAt;

    NowPlayingTrack integers = defaults;
    integers.duration = 200;
    integers.elapsed = 3;
    integers.rate = 1;

    NowPlayingTrack emptyBundle = defaults;
    emptyBundle.bundleID = QString();

    const struct {
        const char* line;
        NowPlayingTrack expected;
    } cases[] = {
        {R"({"type":"track","title":"Blå Sång","artist":"Ana","album":"Sea","duration":183.5,"elapsed":12.25,)"
         R"("rate":1.5,"timestamp":1700000000.5,"playing":true,"bundle":"mpv"})",
            full},
        {R"({"type":"track","title":"Song"})", defaults},
        // A bad value never spoils the rest of the line.
        {R"({"type":"track","title":"Song","artist":5,"album":null,"duration":"183","elapsed":true,"rate":"1",)"
         R"("playing":"true","bundle":3,"timestamp":"1700000000"})",
            defaults},
        {R"({"type":"track","title":"Song","duration":200,"elapsed":3,"rate":1,"playing":false})", integers},
        {R"({"type":"track","title":"Song","bundle":""})", emptyBundle},
        // Timestamps that are no instant stamp the track with the time of parsing.
        {R"({"type":"track","title":"Song","timestamp":0})", defaults},
        {R"({"type":"track","title":"Song","timestamp":-1})", defaults},
        {R"({"type":"track","title":"Song","timestamp":1e300})", defaults},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTrack(c.line).track, c.expected) << c.line;
}

TEST_F(NowPlayingWireModel, artworkIsAbsentEmptyOrTheDecodedBytes)
{
    const struct {
        const char* line;
        std::optional<QByteArray> expected;
    } cases[] = {
        {R"({"type":"track","title":"Song"})", std::nullopt},
        {R"({"type":"track","title":"Song","artwork":"AAEC/w=="})", QByteArray("\x00\x01\x02\xff", 4)},
        {R"({"type":"track","title":"Song","artwork":null})", QByteArray()},
        {R"({"type":"track","title":"Song","artwork":""})", QByteArray()},
        {R"({"type":"track","title":"Song","artwork":"not base64!"})", QByteArray()},
        {R"({"type":"track","title":"Song","artwork":"AAEC\n/w=="})", QByteArray()},
        {R"({"type":"track","title":"Song","artwork":42})", QByteArray()},
    };
    for (const auto& c : cases) {
        const auto artwork = parseTrack(c.line).artwork;
        ASSERT_EQ(artwork.has_value(), c.expected.has_value()) << c.line;
        if (artwork) {
            EXPECT_EQ(*artwork, *c.expected) << c.line;
        }
    }
}

TEST_F(NowPlayingWireModel, commandLinesUseAFullStopWithTwoDecimals)
{
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const struct {
        NowPlayingCommand command;
        const char* line;
    } cases[] = {
        {NowPlayingCommand::togglePlayPause(), "toggle"},
        {NowPlayingCommand::next(), "next"},
        {NowPlayingCommand::previous(), "previous"},
        {NowPlayingCommand::seek(83.456), "seek 83.46"},
        {NowPlayingCommand::seek(12.345), "seek 12.35"},
        {NowPlayingCommand::seek(7), "seek 7.00"},
        {NowPlayingCommand::seek(93.5), "seek 93.50"},
        {NowPlayingCommand::seek(0), "seek 0.00"},
        {NowPlayingCommand::seek(-1), "seek 0.00"},
        {NowPlayingCommand::seek(-5), "seek 0.00"},
        {NowPlayingCommand::seek(notANumber), "seek 0.00"},
        {NowPlayingCommand::seek(3725.999), "seek 3726.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.command.line(), QLatin1StringView(c.line));

    EXPECT_EQ(NowPlayingCommand::seek(1.5), NowPlayingCommand::seek(1.5));
    EXPECT_NE(NowPlayingCommand::seek(1.5), NowPlayingCommand::seek(2));
    EXPECT_NE(NowPlayingCommand::next(), NowPlayingCommand::previous());
    EXPECT_NE(NowPlayingCommand::seek(0), NowPlayingCommand::togglePlayPause());
}

TEST_F(NowPlayingWireModel, clockTextCutsToWholeSecondsAndNeverGoesNegative)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {59.9, "0:59"},
        {59.99, "0:59"},
        {61, "1:01"},
        {75, "1:15"},
        {3599, "59:59"},
        {3599.999, "59:59"},
        {3600, "1:00:00"},
        {3725, "1:02:05"},
        {3725.9, "1:02:05"},
        {36000, "10:00:00"},
        {-3, "0:00"},
        {-5, "0:00"},
        {-0.5, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatClock(c.seconds), QLatin1StringView(c.text)) << c.seconds;
        EXPECT_EQ(playbackClock(c.seconds), QLatin1StringView(c.text)) << c.seconds;
    }
    // Values no track reaches still give an hours clock rather than undefined behaviour.
    EXPECT_EQ(formatClock(1e30).count(u':'), 2);
    EXPECT_EQ(formatClock(std::numeric_limits<double>::infinity()), formatClock(1e30));
}

TEST_F(NowPlayingWireModel, positionExtrapolatesFromTheReportWithinTheTrack)
{
    const QDateTime reported = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    const auto track = [&](double duration, double elapsed, double rate, bool playing) {
        NowPlayingTrack t;
        t.title = QStringLiteral("Song");
        t.duration = duration;
        t.elapsed = elapsed;
        t.rate = rate;
        t.isPlaying = playing;
        t.reportedAt = reported;
        return t;
    };
    const struct {
        const char* name;
        NowPlayingTrack track;
        double secondsLater;
        double expected;
    } cases[] = {
        {"paused stands still", track(180, 40, 1, false), 30, 40},
        {"paused before the report too", track(180, 40, 1, false), -30, 40},
        {"normal speed", track(180, 40, 1, true), 10, 50},
        {"double speed", track(180, 40, 2, true), 10, 60},
        {"no rate reported runs at normal speed", track(180, 40, 0, true), 10, 50},
        {"a negative rate runs at normal speed", track(180, 40, -1, true), 10, 50},
        {"capped at the duration", track(180, 170, 1, true), 30, 180},
        {"no duration, no cap", track(0, 170, 1, true), 30, 200},
        {"never below zero", track(180, 5, 1, true), -30, 0},
        {"a negative elapsed reads as zero", track(180, -2, 1, false), 0, 0},
        {"not a number reads as zero", track(180, std::numeric_limits<double>::quiet_NaN(), 1, true), 5, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.track.position(reported.addMSecs(qint64(c.secondsLater * 1000))), c.expected) << c.name;
}

TEST_F(NowPlayingWireModel, identityTellsArtistFromAlbumAndEqualityComparesEveryField)
{
    NowPlayingTrack a;
    a.title = QStringLiteral("Song");
    a.artist = QStringLiteral("B");
    NowPlayingTrack b;
    b.title = QStringLiteral("Song");
    b.album = QStringLiteral("B");
    EXPECT_NE(a.identity(), b.identity());

    // Every field tells two reports apart; only title, artist and album tell two songs apart.
    const struct {
        const char* field;
        std::function<void(NowPlayingTrack&)> change;
        bool sameSong;
    } changes[] = {
        {"title", [](NowPlayingTrack& t) { t.title = QStringLiteral("Other"); }, false},
        {"artist", [](NowPlayingTrack& t) { t.artist = QStringLiteral("C"); }, false},
        {"album", [](NowPlayingTrack& t) { t.album = QStringLiteral("B"); }, false},
        {"duration", [](NowPlayingTrack& t) { t.duration = 180; }, true},
        {"elapsed", [](NowPlayingTrack& t) { t.elapsed = 20; }, true},
        {"reportedAt", [](NowPlayingTrack& t) { t.reportedAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()); },
            true},
        {"rate", [](NowPlayingTrack& t) { t.rate = 1; }, true},
        {"isPlaying", [](NowPlayingTrack& t) { t.isPlaying = true; }, true},
        {"bundleID", [](NowPlayingTrack& t) { t.bundleID = QString(); }, true},
    };
    for (const auto& c : changes) {
        NowPlayingTrack changed = a;
        c.change(changed);
        EXPECT_NE(changed, a) << c.field;
        EXPECT_EQ(changed.identity() == a.identity(), c.sameSong) << c.field;
    }
}
