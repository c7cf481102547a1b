#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace ostrel {

// The JSON form of values kept under the settings table's keys: compact text of any JSON value,
// instants as seconds since 2001-01-01 00:00:00 UTC (a fraction allowed).
struct JSONCoding {
    static QByteArray encode(const QJsonValue& value);
    // None for anything that is not one JSON value.
    static std::optional<QJsonValue> decode(const QByteArray& text);

    static QJsonValue instant(const QDateTime& instant);
    // None unless `value` is a number of seconds in the range of dates.
    static std::optional<QDateTime> instant(const QJsonValue& value);
};

} // namespace ostrel
