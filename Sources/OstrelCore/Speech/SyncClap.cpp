#include "OstrelCore/Speech/SyncClap.h"

#include "OstrelCore/Speech/WAV.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// SplitMix64 with a fixed seed: noise that is the same on every run.
class Noise {
public:
    double next()
    {
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z = z ^ (z >> 31);
        m_state += 0x9E3779B97F4A7C15ull;
        return double(z >> 11) * 0x1.0p-53;
    }

private:
    std::uint64_t m_state = 0x9E3779B98024ED73ull;
};

} // namespace

std::vector<std::int16_t> SyncClap::samples(int sampleRate)
{
    const auto count = std::int64_t(double(sampleRate) * duration);
    std::vector<std::int16_t> out;
    out.reserve(std::size_t(std::max<std::int64_t>(0, count)));
    Noise noise;
    for (std::int64_t i = 0; i < count; ++i) {
        const double u = noise.next();
        const double t = double(i) / double(sampleRate);
        const double envelope = std::exp(-t / 0.016);
        // 2π × 2,400 Hz, fading out over its first 4 ms.
        const double click = t < 0.004 ? std::sin(t * 15079.644737231007) * (t / -0.004 + 1) * 0.6 : 0;
        const double value = envelope * ((u + u - 1) * 0.85 + click);
        const double scaled = value < 1 ? std::max(value, -1.0) * 32767 * 0.9 : 29490.3;
        out.push_back(std::int16_t(scaled));
    }
    return out;
}

QByteArray SyncClap::wavData(int sampleRate)
{
    const std::vector<std::int16_t> clap = samples(sampleRate);
    QByteArray pcm(qsizetype(clap.size()) * 2, Qt::Uninitialized);
    // No samples at rate 0: an empty vector has no data that the copy may be given.
    if (!clap.empty())
        qToLittleEndian<qint16>(clap.data(), qsizetype(clap.size()), pcm.data());
    return WAV::encode(pcm, sampleRate);
}

} // namespace ostrel
