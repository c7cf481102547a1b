#include "OstrelCore/Monitor/MeterFraction.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

double meterFraction(double value, double top)
{
    const double fraction = value / std::max(top, 1.0);
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

} // namespace ostrel
