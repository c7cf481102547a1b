#include "OstrelCore/Speech/PcmResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using ostrel::AudioBuffer;
using ostrel::AudioFormat;
using ostrel::PcmResampler;

namespace {

// A sine of `frequency` in `channels` identical channels, cut into buffers of 4096 frames.
std::vector<AudioBuffer> tone(AudioFormat format, double frequency, double seconds, float amplitude = 0.5f)
{
    std::vector<AudioBuffer> buffers;
    const auto total = std::size_t(format.sampleRate * seconds);
    for (std::size_t start = 0; start < total; start += 4096) {
        AudioBuffer buffer {format, {}};
        for (std::size_t frame = start; frame < std::min(total, start + 4096); ++frame) {
            const auto value
                = float(amplitude * std::sin(2 * std::numbers::pi * frequency * double(frame) / format.sampleRate));
            for (int channel = 0; channel < format.channels; ++channel)
                buffer.samples.push_back(value);
        }
        buffers.push_back(std::move(buffer));
    }
    return buffers;
}

std::vector<std::int16_t> convertAll(PcmResampler& resampler, const std::vector<AudioBuffer>& buffers)
{
    std::vector<std::int16_t> out;
    for (const AudioBuffer& buffer : buffers) {
        const auto converted = resampler.convert(buffer);
        EXPECT_LE(qsizetype(converted.size()), resampler.outputCapacity(qsizetype(buffer.frames())));
        out.insert(out.end(), converted.begin(), converted.end());
    }
    return out;
}

// The amplitude of `frequency` in `samples` at 16 kHz, by correlation.
double amplitudeOf(const std::vector<std::int16_t>& samples, double frequency)
{
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double angle = 2 * std::numbers::pi * frequency * double(i) / 16'000;
        re += samples[i] / 32767.0 * std::cos(angle);
        im += samples[i] / 32767.0 * std::sin(angle);
    }
    return 2 * std::hypot(re, im) / double(samples.size());
}

} // namespace

TEST(PcmResamplerTest, KeepsSpeechFrequenciesAndTheLengthAcrossRatesAndChannels)
{
    for (const AudioFormat format :
        {AudioFormat {48'000, 1}, AudioFormat {44'100, 2}, AudioFormat {16'000, 1}, AudioFormat {8'000, 1}}) {
        PcmResampler resampler(format, 16'000);
        const auto out = convertAll(resampler, tone(format, 1000, 1.0));
        // The filter holds back a few input samples for the next buffer; nothing more is lost.
        EXPECT_NEAR(double(out.size()), 16'000, 40) << format.sampleRate;
        EXPECT_NEAR(amplitudeOf(out, 1000), 0.5, 0.03) << format.sampleRate;
    }
}

TEST(PcmResamplerTest, DoesNotFoldToneAboveTheOutputBandIntoIt)
{
    // 12 kHz at 48 kHz would alias to 4 kHz in a plain decimation.
    PcmResampler resampler({48'000, 1}, 16'000);
    const auto out = convertAll(resampler, tone({48'000, 1}, 12'000, 1.0));
    EXPECT_LT(amplitudeOf(out, 4000), 0.01);
}

TEST(PcmResamplerTest, GivesTheCapacityOfTheOutputBuffer)
{
    EXPECT_EQ(PcmResampler({48'000, 1}, 16'000).outputCapacity(4096), 1429);
    EXPECT_EQ(PcmResampler({44'100, 2}, 16'000).outputCapacity(4096), 1550);
}
