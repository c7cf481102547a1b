#pragma once

#include "OstrelCore/Speech/AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace ostrel {

// Turns microphone buffers of one format into 16-bit mono samples at a fixed rate, for the
// recogniser and the speech recorder. Channels are averaged; the rate is changed with a
// windowed-sinc filter whose cut-off sits below both Nyquist rates, so downsampling does not
// fold hiss into the speech band. It keeps the tail of each buffer for the next one, so a
// stream cut into buffers converts as if it were one piece.
class PcmResampler {
public:
    PcmResampler(AudioFormat input, int outputRate);

    AudioFormat input() const { return m_input; }
    // The converted samples of `buffer`, which must be of the input format; at most
    // outputCapacity(frames) of them.
    std::vector<std::int16_t> convert(const AudioBuffer& buffer);
    // Room for the output of `frames` input frames: the exact share plus a margin of 64.
    qsizetype outputCapacity(qsizetype frames) const;

private:
    float sampleAt(double position) const;

    AudioFormat m_input;
    int m_outputRate;
    double m_step;
    double m_cutoff;
    int m_halfWidth;
    std::vector<float> m_history;
    double m_position;
};

} // namespace ostrel
