#include "OstrelCore/Persistence/JSONCoding.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ostrel {

QByteArray JSONCoding::encode(const QJsonValue& value)
{
    // A document holds only objects and arrays; a bare value is written as the one element of an
    // array with the brackets taken off.
    const QByteArray wrapped = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

std::optional<QJsonValue> JSONCoding::decode(const QByteArray& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson('[' + text + ']', &error);
    if (error.error != QJsonParseError::NoError || document.array().size() != 1)
        return std::nullopt;
    return document.array().first();
}

} // namespace ostrel
