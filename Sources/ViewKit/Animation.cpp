#include "ViewKit/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace viewkit {

namespace {

double bezier(double a, double b, double s)
{
    // One coordinate of the curve with end points 0 and 1.
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

// Spring position (0 → 1, starting at rest) at time t.
double springPosition(double omega, double zeta, double t)
{
    if (zeta < 1) {
        const double wd = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-zeta * omega * t) * (std::cos(wd * t) + zeta * omega / wd * std::sin(wd * t));
    }
    if (zeta == 1) {
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    }
    const double root = omega * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * omega + root, r2 = -zeta * omega - root;
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

// The first time after which the spring stays within `tolerance` of its target.
double springSettlingTime(double omega, double zeta)
{
    constexpr double tolerance = 1e-3, step = 1.0 / 240;
    const auto residual = [&](double t) {
        return zeta < 1 ? std::exp(-zeta * omega * t) / std::sqrt(1 - zeta * zeta)
                        : std::abs(1 - springPosition(omega, zeta, t));
    };
    double t = 0;
    while (residual(t) > tolerance && t < 60) {
        t += step;
    }
    return t;
}

} // namespace

Animation Animation::spring(double response, double dampingFraction, double blendDuration)
{
    Animation a;
    a.kind_ = Kind::spring;
    a.omega_ = 2 * std::numbers::pi / std::max(response, 1e-3);
    a.zeta_ = std::max(dampingFraction, 0.01);
    a.settle_ = springSettlingTime(a.omega_, a.zeta_);
    a.blendDuration_ = std::max(blendDuration, 0.0);
    return a;
}

Animation Animation::springWithDuration(double duration, double bounce)
{
    const double b = std::clamp(bounce, -0.99, 0.99);
    return spring(duration, b >= 0 ? 1 - b : 1 / (1 + b));
}

Animation Animation::timingCurve(double x1, double y1, double x2, double y2, double duration)
{
    Animation a;
    a.x1_ = std::clamp(x1, 0.0, 1.0);
    a.y1_ = y1;
    a.x2_ = std::clamp(x2, 0.0, 1.0);
    a.y2_ = y2;
    a.length_ = std::max(duration, 0.0);
    return a;
}

Animation Animation::easeIn(double duration)
{
    return timingCurve(0.42, 0, 1, 1, duration);
}
Animation Animation::easeOut(double duration)
{
    return timingCurve(0, 0, 0.58, 1, duration);
}
Animation Animation::easeInOut(double duration)
{
    return timingCurve(0.42, 0, 0.58, 1, duration);
}
Animation Animation::linear(double duration)
{
    return timingCurve(1.0 / 3, 1.0 / 3, 2.0 / 3, 2.0 / 3, duration);
}

Animation Animation::delay(double seconds) const
{
    Animation a = *this;
    a.delay_ += std::max(seconds, 0.0);
    return a;
}

Animation Animation::repeatForever(bool autoreverses) const
{
    Animation a = *this;
    a.repeats_ = true;
    a.autoreverses_ = autoreverses;
    return a;
}

double Animation::baseDuration() const
{
    return kind_ == Kind::spring ? settle_ : length_;
}

double Animation::baseProgress(double t) const
{
    if (kind_ == Kind::spring) {
        return t >= settle_ ? 1 : springPosition(omega_, zeta_, t);
    }
    if (length_ <= 0 || t >= length_) {
        return 1;
    }
    // Solve x(s) = t / duration for the curve parameter by bisection (x is monotonic).
    const double x = t / length_;
    double lo = 0, hi = 1, s = x;
    for (int i = 0; i < 50; ++i) {
        s = (lo + hi) / 2;
        (bezier(x1_, x2_, s) < x ? lo : hi) = s;
    }
    return bezier(y1_, y2_, s);
}

double Animation::progress(double elapsed) const
{
    const double t = elapsed - delay_;
    if (t <= 0) {
        return 0;
    }
    const double period = baseDuration();
    if (!repeats_ || period <= 0) {
        return baseProgress(t);
    }
    const double cycle = std::floor(t / period);
    const double p = baseProgress(t - cycle * period);
    return autoreverses_ && std::fmod(cycle, 2) == 1 ? 1 - p : p;
}

bool Animation::isFinished(double elapsed) const
{
    return !repeats_ && elapsed >= duration();
}

double Animation::duration() const
{
    return repeats_ ? std::numeric_limits<double>::infinity() : delay_ + baseDuration();
}

} // namespace viewkit
