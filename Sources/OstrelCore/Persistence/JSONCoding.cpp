#include "OstrelCore/Persistence/JSONCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <cmath>

namespace ostrel {

namespace {

const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());

} // namespace

QByteArray JSONCoding::encode(const QJsonValue& value)
{
    // A document holds only objects and arrays; a bare value is written as the one element of an
    // array with the brackets taken off.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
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

QJsonValue JSONCoding::instant(const QDateTime& instant)
{
    return double(referenceDate.msecsTo(instant)) / 1000.0;
}

std::optional<QDateTime> JSONCoding::instant(const QJsonValue& value)
{
    // Beyond a few thousand years no date is meant, and the milliseconds would overflow.
    if (!value.isDouble() || !(std::fabs(value.toDouble()) < 1e11))
        return std::nullopt;
    return referenceDate.addMSecs(std::llround(value.toDouble() * 1000.0));
}

} // namespace ostrel
