#include "OstrelCore/Database/DatabaseValue.h"

#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Support/LocalDay.h"

#include <QTimeZone>

#include <iterator>

namespace ostrel {

namespace {

const QString instantFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
// The same shape, digits as '0', and where each field's digits lie in it.
constexpr char storedShape[] = "0000-00-00 00:00:00.000";
struct StoredField {
    qsizetype at;
    qsizetype width;
};
constexpr StoredField storedFields[] = {{0, 4}, {5, 2}, {8, 2}, {11, 2}, {14, 2}, {17, 2}, {20, 3}};

} // namespace

QString storedInstant(const QDateTime& instant)
{
    // Written digit by digit: the format-string path costs microseconds, and every interval
    // extension and every stored row writes instants.
    const QDateTime utc = instant.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    if (date.year() < 1 || date.year() > 9999)
        return utc.toString(instantFormat);
    const int values[]
        = {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec()};
    QString out = QString::fromLatin1(storedShape);
    for (qsizetype f = 0; f < qsizetype(std::size(storedFields)); ++f) {
        int value = values[f];
        for (qsizetype i = storedFields[f].at + storedFields[f].width - 1; i >= storedFields[f].at; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
    }
    return out;
}

std::optional<QDateTime> instantFromStored(const QString& text)
{
    // Date and time are read apart so that no local time zone (and none of its daylight-saving
    // gaps) takes part; SQLite's own text without milliseconds is accepted too.
    if (text.size() < 19 || text[10] != u' ')
        return std::nullopt;
    static const QTimeZone utc = QTimeZone::utc();
    // The stored shapes are read digit by digit: the format parsers cost microseconds per call,
    // and a report reads two instants for each of tens of thousands of rows.
    const bool withMilliseconds = text.size() == 23;
    if (text.size() == 19 || withMilliseconds) {
        int values[std::size(storedFields)] = {};
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (storedShape[i] != '0' ? c != char16_t(storedShape[i]) : (c < u'0' || c > u'9'))
                return std::nullopt;
        }
        for (qsizetype f = 0; f < (withMilliseconds ? 7 : 6); ++f) {
            for (qsizetype i = storedFields[f].at; i < storedFields[f].at + storedFields[f].width; ++i)
                values[f] = values[f] * 10 + (text[i].unicode() - u'0');
        }
        const QDate date(values[0], values[1], values[2]);
        if (!date.isValid() || !QTime::isValid(values[3], values[4], values[5], values[6]))
            return std::nullopt;
        return QDateTime(date, QTime(values[3], values[4], values[5], values[6]), utc);
    }
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString clock = text.mid(11);
    const QTime time
        = QTime::fromString(clock, clock.size() > 8 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, utc);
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
