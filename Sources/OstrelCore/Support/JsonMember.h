#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace ostrel {

// A member that may be left out: absent or null decodes as an absent value, a present member
// through `decode` (which gives none for a value of the wrong shape). None when the member is
// present but does not decode.
template <typename T, typename Decode>
std::optional<std::optional<T>> decodeOptionalMember(const QJsonObject& object, const QString& key, Decode decode)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::optional<T>();
    if (std::optional<T> decoded = decode(value))
        return decoded;
    return std::nullopt;
}

} // namespace ostrel
