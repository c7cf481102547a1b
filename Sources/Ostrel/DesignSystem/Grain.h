#pragma once

#include <QImage>

namespace ostrel {

// The one grain texture that backgrounds, cards and the notch surface tile: 80 × 80 points at
// two pixels per point, built once.
struct Grain {
    static const QImage& image();
};

} // namespace ostrel
