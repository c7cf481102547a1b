#include "OstrelCore/Support/JsonInstant.h"

#include <QTimeZone>

#include <cmath>

namespace ostrel::JsonInstant {

namespace {

constexpr qint64 referenceMSecsSinceEpoch = 978307200000;
// About three million years either side: far beyond any real instant, well inside what the
// millisecond count can hold.
constexpr double largestSeconds = 1e14;

} // namespace

QJsonValue encode(const QDateTime& instant)
{
    return double(instant.toMSecsSinceEpoch() - referenceMSecsSinceEpoch) / 1000.0;
}

std::optional<QDateTime> decode(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || std::fabs(seconds) > largestSeconds)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(referenceMSecsSinceEpoch + std::llround(seconds * 1000.0), QTimeZone::utc());
}

} // namespace ostrel::JsonInstant
