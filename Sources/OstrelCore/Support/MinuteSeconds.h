#pragma once

#include <QtGlobal>

#include <limits>

namespace ostrel {

// A minute setting in seconds, as a 64-bit integer. A setting too large for the product saturates
// rather than wrapping round to a small or negative threshold.
constexpr qint64 minuteSeconds(qint64 minutes)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max() / 60;
    if (minutes > largest)
        return std::numeric_limits<qint64>::max();
    if (minutes < -largest)
        return std::numeric_limits<qint64>::min();
    return minutes * 60;
}

} // namespace ostrel
