#pragma once

#include "ViewKit/View.h"

namespace ostrel {

// A row of dots filled up to a fraction, each filled dot a little stronger than the one before.
struct DotMeter {
    double fraction = 0;
    viewkit::Color tint;
    int count = 16;
    double dot = 6;
    double gap = 2.5;

    // How many dots the fraction fills: clamped to 0...1 (a non-finite one counts as 0), times the
    // count, rounded up.
    static int filled(double fraction, int count);
    // The opacity of filled dot `index` (from 0) among `filled`.
    static double strength(int index, int filled);

    viewkit::View body() const;
    // Equal when they show the same: the same dots lit and the same whole percent.
    bool operator==(const DotMeter& other) const;
};

} // namespace ostrel
