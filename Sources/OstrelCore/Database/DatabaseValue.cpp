#include "OstrelCore/Database/DatabaseValue.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Support/LocalDay.h"

#include <QTimeZone>

namespace ostrel {

namespace {

const QString instantFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

} // namespace

QString storedInstant(const QDateTime& instant)
{
    return instant.toUTC().toString(instantFormat);
}

std::optional<QDateTime> instantFromStored(const QString& text)
{
    // Date and time are parsed apart so that no local time zone (and none of its daylight-saving
    // gaps) takes part; SQLite's own text without milliseconds is accepted too.
    if (text.size() < 19 || text[10] != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString clock = text.mid(11);
    const QTime time = QTime::fromString(clock, clock.size() > 8 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone::utc());
}

DatabaseValue::DatabaseValue(const QDateTime& instant)
{
    // Writing an invalid instant would store a text that sorts before every real one.
    if (!instant.isValid())
        throw DatabaseError(0, QStringLiteral("An invalid instant cannot be stored"));
    m_storage = storedInstant(instant);
}

DatabaseValue::DatabaseValue(const LocalDay& day)
    : m_storage(day.key())
{
}

} // namespace ostrel
