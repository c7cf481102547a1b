#include "Ostrel/DesignSystem/Components/DotMeter.h"

#include "Ostrel/DesignSystem/Palette.h"
#include "ViewKit/Shape.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

using namespace viewkit;

int DotMeter::filled(double fraction, int count)
{
    const double clamped = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
    return int(std::ceil(clamped * std::max(count, 0)));
}

double DotMeter::strength(int index, int filled)
{
    return 0.35 + 0.65 * (index + 1) / (filled >= 2 ? filled : 1);
}

namespace {

// The unclamped fraction, truncated: what the value says is the caller's own figure.
qint64 percent(double fraction)
{
    return std::isfinite(fraction) ? qint64(std::trunc(fraction * 100)) : 0;
}

} // namespace

bool DotMeter::operator==(const DotMeter& other) const
{
    return filled(fraction, count) == filled(other.fraction, other.count)
        && percent(fraction) == percent(other.fraction) && tint == other.tint && count == other.count
        && dot == other.dot && gap == other.gap;
}

View DotMeter::body() const
{
    const int lit = filled(fraction, count);
    ViewList dots;
    for (int i = 0; i < count; ++i) {
        const Color fill = i < lit ? tint.opacity(strength(i, lit)) : Palette::notchInk.opacity(0.1);
        dots.push_back(RoundedRectangle(dot * 0.28, Continuous).fill(fill).frame(dot, dot));
    }
    return HStack(gap, std::move(dots)).accessibilityValue(QStringLiteral("%1 percent").arg(percent(fraction)));
}

} // namespace ostrel
