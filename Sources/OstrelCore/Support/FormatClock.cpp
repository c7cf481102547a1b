#include "OstrelCore/Support/FormatClock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ostrel {

QString formatClock(double seconds)
{
    // Clamp before converting: a double beyond the integer range (or NaN) has no defined conversion.
    constexpr double largest = static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2);
    const double whole = std::isnan(seconds) ? 0.0 : std::clamp(std::trunc(seconds), 0.0, largest);
    const auto total = static_cast<qint64>(whole);
    // QString::asprintf formats digits the same way under every locale.
    if (total < 3600)
        return QString::asprintf("%lld:%02lld", total / 60, total % 60);
    return QString::asprintf("%lld:%02lld:%02lld", total / 3600, total % 3600 / 60, total % 60);
}

} // namespace ostrel
