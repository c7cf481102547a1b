#include "Platform/Linux/SphinxTrackTranscriber.h"
#include "Platform/TrackWriter.h"

#include "Support/QStringPrinter.h"
#include "Support/SpokenAudio.h"
#include "Support/WavBuffers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sndfile.h>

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

TEST_F(TrackTranscriberTest, AFileOfAnotherRateAndLayoutIsHeardAlike)
{
    const QString said = QStringLiteral("please send me the report");
    SF_INFO spokenInfo {};
    SNDFILE* spoken = sf_open(QFile::encodeName(synthesise(said, dir.path())).constData(), SFM_READ, &spokenInfo);
    ASSERT_TRUE(spoken);
    ASSERT_EQ(spokenInfo.samplerate, 16'000);
    std::vector<float> voice(std::size_t(spokenInfo.frames * spokenInfo.channels));
    voice.resize(std::size_t(sf_readf_float(spoken, voice.data(), spokenInfo.frames) * spokenInfo.channels));
    sf_close(spoken);

    // A second of quiet, the phrase and a second of quiet, at 48 kHz in two channels.
    const QString path = dir.filePath(QStringLiteral("stereo.wav"));
    SF_INFO info {0, 48'000, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, 0};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    ASSERT_TRUE(file);
    std::vector<float> frames(std::size_t(48'000 * 2), 0.0f);
    for (std::size_t i = 0; i < voice.size(); i += std::size_t(spokenInfo.channels))
        frames.insert(frames.end(), 6, voice[i]);
    frames.insert(frames.end(), std::size_t(48'000 * 2), 0.0f);
    sf_writef_float(file, frames.data(), sf_count_t(frames.size() / 2));
    sf_close(file);

    const QList<MeetingNotes::Segment> segments = transcriber.segments(path, MeetingNotes::Speaker::you);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_NEAR(segments[0].start, 1.0, 0.6);
    EXPECT_GE(wordsHeard(said, segments[0].text), 0.6) << segments[0].text.toStdString();
}

TEST_F(TrackTranscriberTest, CancellingStopsTheTranscriptionWhenAsked)
{
    const QString path = track({{1.0, QStringLiteral("the weather is nice today")}});
    int asked = 0;
    EXPECT_THROW(transcriber.segments(path, MeetingNotes::Speaker::you, [&] { return ++asked > 5; }),
        TrackTranscriber::Cancelled);
    EXPECT_EQ(asked, 6) << "nothing more is read once cancelled";
}
