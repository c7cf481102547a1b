#pragma once

#include <limits>

namespace viewkit {

// How a change moves from its old value to its new one: a timing curve or a spring,
// optionally delayed and repeated. `progress(t)` is 0 when it starts and 1 when it has
// arrived (springs overshoot on the way).
class Animation {
public:
    // A spring that takes about `response` seconds per oscillation; a damping fraction of 1
    // arrives without overshoot. An animation that interrupts a running one blends into it
    // over `blendDuration`.
    static Animation spring(double response = 0.5, double dampingFraction = 0.825, double blendDuration = 0);
    // A spring that settles in about `duration`; `bounce` 0 has no overshoot, up to 1 more,
    // below 0 is slower than critical.
    static Animation springWithDuration(double duration = 0.5, double bounce = 0);
    static Animation easeIn(double duration = 0.35);
    static Animation easeOut(double duration = 0.35);
    static Animation easeInOut(double duration = 0.35);
    static Animation linear(double duration = 0.35);
    // A cubic Bézier timing curve through (0, 0), (x1, y1), (x2, y2), (1, 1).
    static Animation timingCurve(double x1, double y1, double x2, double y2, double duration);

    Animation delay(double seconds) const;
    Animation repeatForever(bool autoreverses = true) const;

    double progress(double elapsed) const;
    bool isFinished(double elapsed) const;
    // Seconds until it has arrived (a spring: until it is within a thousandth of its target),
    // including the delay; infinity when it repeats forever.
    double duration() const;
    double blendDuration() const { return blendDuration_; }
    bool repeats() const { return repeats_; }

    bool operator==(const Animation&) const = default;

private:
    enum class Kind { curve, spring };
    Animation() = default;
    double baseProgress(double t) const;
    double baseDuration() const;

    Kind kind_ = Kind::curve;
    // Curve: control points and duration. Spring: angular frequency and damping ratio.
    double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1, length_ = 0.35;
    double omega_ = 0, zeta_ = 1, settle_ = 0;
    double blendDuration_ = 0, delay_ = 0;
    bool repeats_ = false, autoreverses_ = false;
};

} // namespace viewkit
