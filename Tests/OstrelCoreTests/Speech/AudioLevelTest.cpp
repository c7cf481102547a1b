#include "OstrelCore/Speech/AudioBuffer.h"
#include "OstrelCore/Speech/AudioLevel.h"

#include <gtest/gtest.h>

using ostrel::AudioBuffer;
using ostrel::AudioLevel;

namespace {

AudioBuffer filled(int frames, int channels, float value)
{
    return AudioBuffer {{48'000, channels}, std::vector<float>(std::size_t(frames * channels), value)};
}

} // namespace

TEST(AudioLevelTest, FollowsTheRuleOfEveryEighthSampleOfTheFirstChannel)
{
    struct Case {
        const char* name;
        AudioBuffer buffer;
        float level;
    };
    AudioBuffer secondChannelLoud = filled(4096, 2, 0);
    for (std::size_t i = 1; i < secondChannelLoud.samples.size(); i += 2)
        secondChannelLoud.samples[i] = 1;
    AudioBuffer onlyOffStrideLoud = filled(4096, 1, 0);
    for (std::size_t i = 0; i < onlyOffStrideLoud.samples.size(); ++i)
        onlyOffStrideLoud.samples[i] = i % 8 == 0 ? 0 : 1;
    const Case cases[] = {
        {"silence", filled(4096, 1, 0), 0},
        {"no frames", filled(0, 1, 0), 0},
        {"every sample at 1/12 fills the meter", filled(4096, 1, 1.0f / 12), 1},
        {"louder is capped at 1", filled(4096, 1, -0.9f), 1},
        {"a steady 0.05 reads 0.6", filled(4096, 1, 0.05f), 0.6f},
        {"the second channel is not heard", secondChannelLoud, 0},
        {"samples between the strides are not heard", onlyOffStrideLoud, 0},
        // 12 frames: samples 0 and 8 are read, and the sum is divided by ⌊12 / 8⌋ = 1.
        {"a short buffer divides by its whole strides", filled(12, 1, 0.01f),
            std::min(1.0f, std::sqrt(2 * 0.0001f) * 12)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AudioLevel::of(c.buffer), c.level, 1e-5) << c.name;
}
