#include "OstrelCore/Speech/PcmResampler.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostrel {

namespace {

// Zero crossings of the filter on each side at the output rate; enough for speech.
constexpr int zeroCrossings = 8;

double sinc(double x)
{
    if (std::abs(x) < 1e-9)
        return 1;
    const double angle = std::numbers::pi * x;
    return std::sin(angle) / angle;
}

} // namespace

PcmResampler::PcmResampler(AudioFormat input, int outputRate)
    : m_input(input)
    , m_outputRate(outputRate)
    , m_step(double(input.sampleRate) / double(outputRate))
    , m_cutoff(std::min(1.0, double(outputRate) / double(input.sampleRate)) * 0.9)
    , m_halfWidth(int(std::ceil(zeroCrossings / m_cutoff)))
    // The filter looks back half its width; silence before the first sample keeps it in range.
    , m_history(std::size_t(m_halfWidth), 0.0f)
    , m_position(m_halfWidth)
{
}

qsizetype PcmResampler::outputCapacity(qsizetype frames) const
{
    return qsizetype(double(m_outputRate) * double(frames) / double(m_input.sampleRate) + 64);
}

std::vector<std::int16_t> PcmResampler::convert(const AudioBuffer& buffer)
{
    const std::size_t frames = buffer.frames();
    const auto channels = std::size_t(m_input.channels);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float sum = 0;
        for (std::size_t channel = 0; channel < channels; ++channel)
            sum += buffer.samples[frame * channels + channel];
        m_history.push_back(sum / float(channels));
    }

    std::vector<std::int16_t> output;
    const auto capacity = std::size_t(outputCapacity(qsizetype(frames)));
    output.reserve(capacity);
    while (m_position + m_halfWidth < double(m_history.size()) && output.size() < capacity) {
        const float value = std::clamp(sampleAt(m_position), -1.0f, 1.0f);
        output.push_back(std::int16_t(std::lround(value * 32767.0f)));
        m_position += m_step;
    }

    // Keep only what the next output sample's filter still reaches.
    const auto drop = std::size_t(std::max(0.0, std::floor(m_position) - m_halfWidth));
    m_history.erase(m_history.begin(), m_history.begin() + std::ptrdiff_t(std::min(drop, m_history.size())));
    m_position -= double(drop);
    return output;
}

float PcmResampler::sampleAt(double position) const
{
    const auto centre = std::ptrdiff_t(std::floor(position));
    double sum = 0;
    for (std::ptrdiff_t index = centre - m_halfWidth + 1; index <= centre + m_halfWidth; ++index) {
        const double distance = position - double(index);
        const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * distance / m_halfWidth);
        sum += double(m_history[std::size_t(index)]) * m_cutoff * sinc(m_cutoff * distance) * window;
    }
    return float(sum);
}

} // namespace ostrel
