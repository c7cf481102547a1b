#include "OstrelCore/Support/JsonInstant.h"

#include "OstrelCore/Support/Instants.h"

#include <QTimeZone>

#include <cmath>

namespace ostrel::JsonInstant {

namespace {

QDateTime referenceDate()
{
    return QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
}

} // namespace

QJsonValue encode(const QDateTime& instant)
{
    return secondsBetween(referenceDate(), instant);
}

std::optional<QDateTime> decode(const QJsonValue& value)
{
    const double seconds = value.toDouble(std::nan(""));
    if (!value.isDouble() || !std::isfinite(seconds) || std::fabs(seconds) > longestSpanSeconds)
        return std::nullopt;
    return instantAfter(referenceDate(), seconds);
}

} // namespace ostrel::JsonInstant
