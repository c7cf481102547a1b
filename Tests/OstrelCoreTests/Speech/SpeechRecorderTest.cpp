#include "OstrelCore/Speech/AudioBuffer.h"
#include "OstrelCore/Speech/SpeechRecorder.h"

#include <gtest/gtest.h>

using ostrel::AudioBuffer;
using ostrel::SpeechRecorder;

namespace {

AudioBuffer quietNoise(int sampleRate, int frames)
{
    AudioBuffer buffer {{sampleRate, 1}, std::vector<float>(std::size_t(frames))};
    for (std::size_t i = 0; i < buffer.samples.size(); ++i)
        buffer.samples[i] = (i % 2 ? 0.1f : -0.1f);
    return buffer;
}

quint32 littleEndian32(const QByteArray& bytes, int offset)
{
    return quint32(quint8(bytes[offset])) | quint32(quint8(bytes[offset + 1])) << 8
        | quint32(quint8(bytes[offset + 2])) << 16 | quint32(quint8(bytes[offset + 3])) << 24;
}

} // namespace

TEST(SpeechRecorderTest, GivesNothingForNoOrTooLittleAudioAndEmptiesOnTaking)
{
    SpeechRecorder nothing;
    EXPECT_FALSE(nothing.takeWAV());

    SpeechRecorder tenth;
    tenth.feed(quietNoise(48'000, 4800));
    EXPECT_FALSE(tenth.takeWAV());

    // Exactly a quarter second is still no utterance; one sample more is.
    EXPECT_FALSE(SpeechRecorder::wav(QByteArray(8000, 'x')));
    const auto shortest = SpeechRecorder::wav(QByteArray(8002, 'x'));
    ASSERT_TRUE(shortest);
    EXPECT_EQ(shortest->size(), 8046);

    SpeechRecorder second;
    second.feed(quietNoise(48'000, 48'000));
    const auto wav = second.takeWAV();
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->left(4), "RIFF");
    EXPECT_EQ(littleEndian32(*wav, 24), 16'000u);
    EXPECT_EQ(qsizetype(littleEndian32(*wav, 40)), wav->size() - 44);
    // One second at 16 kHz, less the few samples the filter holds back.
    EXPECT_NEAR(double(wav->size() - 44) / 2, 16'000, 40);
    EXPECT_FALSE(second.takeWAV());
}

TEST(SpeechRecorderTest, StopsTakingAudioAfterTwentyNineAndAHalfSeconds)
{
    SpeechRecorder recorder;
    for (int i = 0; i < 40 * 48'000 / 4096; ++i)
        recorder.feed(quietNoise(48'000, 4096));
    const auto wav = recorder.takeWAV();
    ASSERT_TRUE(wav);
    const qsizetype bytes = wav->size() - 44;
    EXPECT_GE(bytes, SpeechRecorder::maxBytes);
    // The last accepted buffer may carry it a little past the limit: at most one buffer's worth.
    EXPECT_LE(bytes, SpeechRecorder::maxBytes + 1429 * 2);
}

TEST(SpeechRecorderTest, FollowsAChangeOfTheInputFormat)
{
    SpeechRecorder recorder;
    recorder.feed(quietNoise(48'000, 24'000));
    recorder.feed(AudioBuffer {{44'100, 2}, std::vector<float>(44'100, 0.1f)});
    const auto wav = recorder.takeWAV();
    ASSERT_TRUE(wav);
    // Half a second of each, at 16 kHz.
    EXPECT_NEAR(double(wav->size() - 44) / 2, 16'000, 80);
}
