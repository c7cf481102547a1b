#pragma once

#include <QDateTime>

namespace ostrel {

// Durations between instants are seconds as doubles; instants keep milliseconds.

// About three million years: longer than any span between real instants, well inside what a
// millisecond count can hold.
inline constexpr double longestSpanSeconds = 1e14;

// A calendar day of wall-clock time.
inline constexpr qint64 msPerDay = 86'400'000;

inline double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return double(from.msecsTo(to)) / 1000.0;
}

// A duration's whole seconds, the fraction cut off: negative values and values that are no number
// read as 0, and values beyond the integer range as its largest value.
qint64 wholeSeconds(double seconds);

// `origin` moved by `seconds`, to the nearest millisecond. Seconds that are no finite number or
// reach beyond `longestSpanSeconds` say nothing usable and leave the origin as it is.
QDateTime instantAfter(const QDateTime& origin, double seconds);

} // namespace ostrel
