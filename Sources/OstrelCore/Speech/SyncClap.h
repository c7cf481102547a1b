#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace ostrel {

// The short clap played as a teleprompter recording starts, so the voice track can be lined up
// with a video of the same take: decaying noise with a 2,400 Hz click. Deterministic: the same
// rate always gives the same samples.
struct SyncClap {
    static constexpr int sampleRate = 48'000;
    static constexpr double duration = 0.14;

    static std::vector<std::int16_t> samples(int sampleRate);
    // The samples as a mono 16-bit WAV file.
    static QByteArray wavData(int sampleRate);
};

} // namespace ostrel
