#pragma once

#include <cstddef>
#include <vector>

namespace ostrel {

// How a stream of samples is laid out: frames per second and samples per frame.
struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;

    bool isUsable() const { return sampleRate > 0 && channels > 0; }
    bool operator==(const AudioFormat&) const = default;
};

// One block of microphone audio: 32-bit float samples in -1…1, channels interleaved.
struct AudioBuffer {
    AudioFormat format;
    std::vector<float> samples;

    std::size_t frames() const { return format.channels > 0 ? samples.size() / std::size_t(format.channels) : 0; }
};

} // namespace ostrel
