#pragma once

namespace ostrel {

struct AudioBuffer;

// The loudness a capture reports for one buffer, 0…1: the root mean square of every eighth
// sample of the first channel, scaled by 12 so that normal speech fills the meter.
struct AudioLevel {
    static float of(const AudioBuffer& buffer);
};

} // namespace ostrel
