#include "Platform/Linux/SphinxTrackTranscriber.h"
#include "Platform/TrackWriter.h"

#include "Support/QStringPrinter.h"
#include "Support/SpokenAudio.h"
#include "Support/WavBuffers.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace platform;
using ostrel::MeetingNotes;

namespace {

const QDateTime origin = QDateTime::fromSecsSinceEpoch(1'750'000'000, QTimeZone::utc());

struct TrackTranscriberTest : ::testing::Test {
    QTemporaryDir dir;
    SphinxTrackTranscriber transcriber {SphinxDecoders::defaultModelFolder()};

    // A track file with `phrases` spoken at the given seconds after its start, silence between.
    QString track(const QList<std::pair<double, QString>>& phrases)
    {
        const QString path = dir.filePath(QStringLiteral("track.caf"));
        qint64 elapsedMs = 0;
        TrackWriter writer(path, origin, [&] { return origin.addMSecs(elapsedMs); });
        for (const auto& [at, text] : phrases) {
            const auto buffers = wavBuffers(synthesise(text, dir.path()));
            EXPECT_FALSE(buffers.empty()) << text.toStdString();
            elapsedMs = qint64(at * 1000);
            for (const auto& buffer : buffers) {
                elapsedMs += qint64(buffer.frames()) * 1000 / 16'000;
                writer.write(buffer);
            }
        }
        // A second of quiet at the end, as a call ends.
        elapsedMs += 1000;
        writer.write(ostrel::AudioBuffer {{16'000, 1}, std::vector<float>(16'000, 0.0f)});
        return path;
    }
};

} // namespace

TEST_F(TrackTranscriberTest, GivesOneTimedSegmentPerPhraseOfTheSpeaker)
{
    const QString path = track(
        {{1.0, QStringLiteral("the weather is nice today")}, {7.0, QStringLiteral("please send me the report")}});
    const QList<MeetingNotes::Segment> segments = transcriber.segments(path, MeetingNotes::Speaker::others);
    ASSERT_EQ(segments.size(), 2) << segments.value(0).text.toStdString();
    for (const auto& segment : segments) {
        EXPECT_EQ(segment.speaker, MeetingNotes::Speaker::others);
        EXPECT_LT(segment.start, segment.end);
        EXPECT_EQ(segment.text, segment.text.trimmed());
    }
    EXPECT_NEAR(segments[0].start, 1.0, 0.6);
    EXPECT_NEAR(segments[1].start, 7.0, 0.6);
    EXPECT_LT(segments[0].end, segments[1].start);
    EXPECT_GE(wordsHeard(QStringLiteral("the weather is nice today"), segments[0].text), 0.6)
        << segments[0].text.toStdString();
    EXPECT_GE(wordsHeard(QStringLiteral("please send me the report"), segments[1].text), 0.6)
        << segments[1].text.toStdString();
}

TEST_F(TrackTranscriberTest, SilenceIsNoSegmentButAnUnreadableFileIsAFailure)
{
    EXPECT_TRUE(transcriber.segments(track({}), MeetingNotes::Speaker::you).isEmpty());
    EXPECT_THROW(
        transcriber.segments(dir.filePath(QStringLiteral("gone.caf")), MeetingNotes::Speaker::you), std::runtime_error);
    SphinxTrackTranscriber noModel(dir.filePath(QStringLiteral("no-model")));
    EXPECT_THROW(noModel.segments(track({}), MeetingNotes::Speaker::you), std::runtime_error);
}
