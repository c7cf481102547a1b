#include "OstrelCore/Speech/SyncClap.h"

#include <gtest/gtest.h>

#include <cmath>

using ostrel::SyncClap;

TEST(SyncClapTest, IsTheSameDecayingClapOnEveryCall)
{
    const auto samples = SyncClap::samples(48'000);
    ASSERT_EQ(samples.size(), 6720u);
    EXPECT_EQ(samples, SyncClap::samples(48'000));

    // At t = 0 the click is 0 and the envelope 1: the first noise value × 0.85, scaled.
    std::uint64_t z = 0x9E3779B98024ED73ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z = z ^ (z >> 31);
    const double u = double(z >> 11) * 0x1.0p-53;
    EXPECT_EQ(samples[0], std::int16_t((u + u - 1) * 0.85 * 32767 * 0.9));

    // The envelope is below 0.0002 at the end: near silence.
    for (std::size_t i = samples.size() - 100; i < samples.size(); ++i)
        EXPECT_LE(std::abs(samples[i]), 6) << i;
}

TEST(SyncClapTest, WritesTheWavFileByteForByte)
{
    const QByteArray wav = SyncClap::wavData(48'000);
    ASSERT_EQ(wav.size(), 13'484);
    const QByteArray header = QByteArray::fromHex("52494646"
                                                  "a4340000"
                                                  "57415645"
                                                  "666d7420"
                                                  "10000000"
                                                  "0100"
                                                  "0100"
                                                  "80bb0000"
                                                  "00770100"
                                                  "0200"
                                                  "1000"
                                                  "64617461"
                                                  "80340000");
    EXPECT_EQ(wav.left(44), header);
    const auto samples = SyncClap::samples(48'000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = quint8(wav[qsizetype(44 + 2 * i)]);
        const auto high = quint8(wav[qsizetype(45 + 2 * i)]);
        ASSERT_EQ(std::int16_t(quint16(low | high << 8)), samples[i]) << i;
    }
}

TEST(SyncClapTest, GivesTheBareHeaderAtRateZero)
{
    EXPECT_TRUE(SyncClap::samples(0).empty());
    const QByteArray wav = SyncClap::wavData(0);
    ASSERT_EQ(wav.size(), 44);
    EXPECT_EQ(wav.mid(4, 4), QByteArray::fromHex("24000000"));
    EXPECT_EQ(wav.mid(40, 4), QByteArray::fromHex("00000000"));
}
