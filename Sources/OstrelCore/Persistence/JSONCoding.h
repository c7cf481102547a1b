#pragma once

#include <QByteArray>
#include <QJsonValue>

#include <optional>

namespace ostrel {

// The text of JSON values kept under the settings table's keys: compact, and any JSON value, not
// only objects and arrays.
struct JSONCoding {
    static QByteArray encode(const QJsonValue& value);
    // None for anything that is not one JSON value.
    static std::optional<QJsonValue> decode(const QByteArray& text);
};

} // namespace ostrel
