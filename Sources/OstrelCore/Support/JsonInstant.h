#pragma once

#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace ostrel::JsonInstant {

// Instants in stored JSON values are numbers of seconds since 2001-01-01 00:00:00 UTC, fraction
// allowed, as the settings values have always been written.
QJsonValue encode(const QDateTime& instant);
// None unless the value is a number of seconds within the range of instants.
std::optional<QDateTime> decode(const QJsonValue& value);

} // namespace ostrel::JsonInstant
