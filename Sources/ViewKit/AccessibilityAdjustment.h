#pragma once

#include <functional>

namespace viewkit {

// A value a person steps up and down (a slider, a position): assistive technologies read it as
// a value with a range and offer increase and decrease; the arrow keys step it while it has
// the keyboard focus.
struct AccessibilityAdjustment {
    double value = 0;
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    // Asked to move to a value already limited to minimum … maximum.
    std::function<void(double)> adjust;

    void moveTo(double target) const;
    void increment() const { moveTo(value + step); }
    void decrement() const { moveTo(value - step); }
    // Up and Right increment, Down and Left decrement; answers whether `key` (a Qt::Key) was one.
    bool pressKey(int key) const;
};

} // namespace viewkit
