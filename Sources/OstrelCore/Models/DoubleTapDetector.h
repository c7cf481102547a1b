#pragma once

#include <optional>

namespace ostrel {

// Decides whether two key presses form a double press. Times are seconds on one clock of the
// caller's choosing; the detector only compares them.
struct DoubleTapDetector {
    double window = 0;
    std::optional<double> lastPress;

    explicit DoubleTapDetector(double window)
        : window(window)
    {
    }

    // True when this press completes a double press; that press does not start the next one.
    bool press(double time);
    void reset() { lastPress.reset(); }
};

} // namespace ostrel
