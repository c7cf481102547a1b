#pragma once

#include "OstrelCore/Support/Calendar.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace ostrel {

// A calendar day, identified by its key "yyyy-MM-dd" in the user's calendar. The value carries no
// calendar: every operation that needs one takes it as an argument. Keys of the same width sort
// chronologically, which is how days are compared here and in the database.
class LocalDay {
public:
    // A day from a key, kept exactly as given.
    explicit LocalDay(QString key);
    // The day that contains the instant in the calendar's time zone.
    LocalDay(const QDateTime& instant, const Calendar& calendar);

    const QString& key() const { return m_key; }
    const QString& description() const { return m_key; }

    // Year, month and day parsed from the key; empty unless the key holds exactly three integers.
    DateComponents components() const;
    QDateTime startDate(const Calendar& calendar) const;
    // The exclusive end of the day (23 or 25 hours after its start across daylight-saving changes).
    QDateTime endDate(const Calendar& calendar) const;
    // Counted from the day's noon, so that 23- and 25-hour days never land on the wrong day.
    LocalDay adding(qint64 days, const Calendar& calendar) const;
    // Both ends included, ascending; at most `maximumRange` days.
    static QList<LocalDay> days(const LocalDay& from, const LocalDay& through, const Calendar& calendar);
    static constexpr qsizetype maximumRange = 400;

    qint64 weekday(const Calendar& calendar) const;
    // The first day, by the calendar's first weekday, of the week holding this day.
    LocalDay weekStart(const Calendar& calendar) const;

    QJsonObject toJson() const;
    // None when the object has no text member "key".
    static std::optional<LocalDay> fromJson(const QJsonObject& object);

    friend bool operator==(const LocalDay& a, const LocalDay& b) { return a.m_key == b.m_key; }
    friend bool operator<(const LocalDay& a, const LocalDay& b) { return a.m_key < b.m_key; }
    friend bool operator>(const LocalDay& a, const LocalDay& b) { return b < a; }
    friend bool operator<=(const LocalDay& a, const LocalDay& b) { return !(b < a); }
    friend bool operator>=(const LocalDay& a, const LocalDay& b) { return !(a < b); }

private:
    QString m_key;
};

size_t qHash(const LocalDay& day, size_t seed = 0) noexcept;

} // namespace ostrel
