#pragma once

#include <QByteArray>

namespace ostrel {

// The grain texture's pixels: grey noise from a fixed xorshift sequence, so the texture is the
// same on every run and every machine.
struct GrainNoise {
    static constexpr int side = 160; // pixels; shown at two pixels per point
    // side × side pixels, row by row, four bytes each (red, green, blue, alpha).
    static QByteArray pixels();
};

} // namespace ostrel
