#include "Platform/TrackWriter.h"

#include "CafFile.h"
#include "Support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>

using platform::TrackWriter;

namespace {

const QDateTime writerOrigin = QDateTime::fromSecsSinceEpoch(1'750'000'000, QTimeZone::utc());

// A tone of `seconds` in one buffer of the given format.
ostrel::AudioBuffer tone(ostrel::AudioFormat format, double seconds, float amplitude = 0.5f)
{
    const auto frames = std::size_t(seconds * format.sampleRate);
    ostrel::AudioBuffer buffer {format, {}};
    buffer.samples.reserve(frames * std::size_t(format.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const float value = amplitude * float(std::sin(2 * M_PI * 440.0 * double(i) / format.sampleRate));
        for (int c = 0; c < format.channels; ++c)
            buffer.samples.push_back(value);
    }
    return buffer;
}

struct TrackWriterTest : ::testing::Test {
    QTemporaryDir dir;
    qint64 elapsedMs = 0;
    QString path = dir.filePath(QStringLiteral("you.caf"));

    std::unique_ptr<TrackWriter> writer()
    {
        return std::make_unique<TrackWriter>(path, writerOrigin, [this] { return writerOrigin.addMSecs(elapsedMs); });
    }
};

} // namespace

TEST_F(TrackWriterTest, WritesLittleEndianSixteenBitMonoCafAtSixteenKilohertz)
{
    {
        auto track = writer();
        // Buffers of a 48 kHz stereo device, arriving as the clock runs.
        for (int i = 0; i < 10; ++i) {
            elapsedMs += 100;
            track->write(tone({48'000, 2}, 0.1));
        }
        EXPECT_NEAR(track->framesWritten(), 16'000, 200);
    }
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.read(4), QByteArray("caff"));

    const CafFile file(path);
    ASSERT_TRUE(file.opened);
    EXPECT_EQ(file.info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_CAF);
    EXPECT_EQ(file.info.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    EXPECT_EQ(file.info.samplerate, 16'000);
    EXPECT_EQ(file.info.channels, 1);
    EXPECT_NEAR(double(file.info.frames), 16'000, 200);
    // The tone survives resampling at its level (0.5 peak is about 0.35 RMS).
    EXPECT_NEAR(file.loudness(0.2, 0.8), 0.35, 0.03);
}

TEST_F(TrackWriterTest, PadsGapsLongerThanHalfASecondWithSilence)
{
    const ostrel::AudioBuffer quarter = tone({16'000, 1}, 0.25);
    // How many frames one quarter second gives on its own, arriving on time.
    elapsedMs = 250;
    const qint64 audio = [&] {
        auto track = writer();
        track->write(quarter);
        return track->framesWritten();
    }();
    ASSERT_GT(audio, 3'000);

    // The clock counts whole milliseconds, 16 frames each: the largest gap it can show at or
    // below half a second, and the next one.
    const qint64 boundaryMs = (audio + 8'000) / 16;
    struct Case {
        const char* name;
        qint64 arrivalMs;
    };
    const Case cases[] = {
        {"three seconds late", 3'000},
        {"a gap of at most 8,000 frames", boundaryMs},
        {"a gap just over 8,000 frames", boundaryMs + 1},
        {"on time", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        elapsedMs = c.arrivalMs;
        auto track = writer();
        track->write(quarter);
        const qint64 written = track->framesWritten();
        track.reset();
        const qint64 gap = c.arrivalMs * 16 - audio;
        const qint64 silence = gap > 8'000 ? gap : 0;
        EXPECT_EQ(written, audio + silence);
        const CafFile file(path);
        ASSERT_TRUE(file.opened);
        EXPECT_EQ(file.info.frames, written);
        if (silence > 0) {
            // The audio ends at the wall clock and everything before it is silence.
            EXPECT_EQ(written, c.arrivalMs * 16);
            EXPECT_EQ(file.loudness(0, double(silence - 16) / 16'000), 0);
            EXPECT_GT(file.loudness(double(silence + 400) / 16'000, double(written - 400) / 16'000), 0.3);
        }
    }
}

TEST_F(TrackWriterTest, FollowsAFormatChangeAndKeepsTheTimeLine)
{
    auto track = writer();
    elapsedMs = 1000;
    track->write(tone({44'100, 1}, 1.0));
    // Another device, after a pause of two seconds.
    elapsedMs = 4000;
    track->write(tone({48'000, 2}, 1.0));
    const qint64 written = track->framesWritten();
    track.reset();
    EXPECT_NEAR(double(written) / 16'000, 4.0, 0.02);
    const CafFile file(path);
    EXPECT_GT(file.loudness(0.2, 0.8), 0.3);
    EXPECT_EQ(file.loudness(1.2, 2.8), 0);
    EXPECT_GT(file.loudness(3.2, 3.8), 0.3);
}

TEST_F(TrackWriterTest, AFileThatCannotBeCreatedIsReported)
{
    path = dir.filePath(QStringLiteral("missing/others.caf"));
    EXPECT_THROW(writer(), std::runtime_error);
    EXPECT_FALSE(QFile::exists(path));
}
