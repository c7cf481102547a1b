#include "OstrelCore/Speech/AudioLevel.h"

#include "OstrelCore/Speech/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

float AudioLevel::of(const AudioBuffer& buffer)
{
    const std::size_t frames = buffer.frames();
    const auto channels = std::size_t(buffer.format.channels);
    constexpr std::size_t stride = 8;
    float sum = 0;
    for (std::size_t frame = 0; frame < frames; frame += stride) {
        const float sample = buffer.samples[frame * channels];
        sum += sample * sample;
    }
    const float mean = sum / float(std::max<std::size_t>(1, frames / stride));
    return std::min(1.0f, std::sqrt(mean) * 12);
}

} // namespace ostrel
