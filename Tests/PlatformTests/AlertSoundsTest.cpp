#include "Platform/Linux/AlertSounds.h"
#include "Platform/Linux/AudioSystemSound.h"
#include "Platform/Testing/FakeSystemSound.h"

#include <QtEndian>

#include <cmath>

#include <gtest/gtest.h>

using namespace platform;

namespace {

double rms(const QByteArray& samples, double fromFraction, double toFraction)
{
    const auto* values = reinterpret_cast<const qint16*>(samples.constData());
    const qsizetype count = samples.size() / 2;
    const qsizetype from = qsizetype(count * fromFraction);
    const qsizetype to = qsizetype(count * toFraction);
    double sum = 0;
    for (qsizetype i = from; i < to; ++i) {
        const double v = qFromLittleEndian(values[i]) / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / double(to - from));
}

TEST(AlertSoundsTest, GlassIsAShortDecayingSoundWithoutClipping)
{
    const std::optional<QByteArray> glass = AlertSounds::samples("Glass");
    ASSERT_TRUE(glass);
    const double seconds = glass->size() / 2.0 / AlertSounds::kSampleRate;
    EXPECT_GT(seconds, 0.2);
    EXPECT_LT(seconds, 2.0);
    const double start = rms(*glass, 0.0, 0.1);
    EXPECT_GT(start, 0.1);
    EXPECT_LT(rms(*glass, 0.9, 1.0), start / 10);
    const auto* values = reinterpret_cast<const qint16*>(glass->constData());
    for (qsizetype i = 0; i < glass->size() / 2; ++i)
        ASSERT_GT(qFromLittleEndian(values[i]), -32768) << i;
    EXPECT_EQ(AlertSounds::samples("Glass"), glass) << "the same samples every time";
}

TEST(AlertSoundsTest, UnknownNamesPlayNothingInTheRealAndTheFakeSound)
{
    EXPECT_FALSE(AlertSounds::samples("Sosumi"));
    AudioSystemSound real;
    EXPECT_FALSE(real.play("Sosumi"));
    FakeSystemSound fake;
    EXPECT_FALSE(fake.play("Sosumi"));
    EXPECT_TRUE(fake.play("Glass"));
    EXPECT_EQ(fake.played, QStringList {"Glass"});
}

} // namespace
