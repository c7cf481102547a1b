#pragma once

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <optional>

namespace ostrel {

class LocalDay;

// Calendar fields of a date, each possibly missing.
struct DateComponents {
    std::optional<qint64> year;
    std::optional<qint64> month;
    std::optional<qint64> day;
    std::optional<qint64> hour;
    std::optional<qint64> minute;

    bool operator==(const DateComponents&) const = default;
};

// The user's Gregorian calendar: the time zone in which instants become days and times of day,
// the first day of the week and the locale. Weekdays are numbered as Qt numbers them
// (1 = Monday … 7 = Sunday), for both `weekday` and `firstWeekday`.
class Calendar {
public:
    Calendar(QTimeZone timeZone, Qt::DayOfWeek firstWeekday, QLocale locale);

    // The system's current time zone and locale, read afresh on every call so that later changes
    // of the system settings are followed.
    static Calendar system();
    // A calendar with a fixed zone, the C locale and Sunday as its first weekday.
    static Calendar gregorian(const QTimeZone& timeZone);

    const QTimeZone& timeZone() const { return m_timeZone; }
    Qt::DayOfWeek firstWeekday() const { return m_firstWeekday; }
    const QLocale& locale() const { return m_locale; }

    // Year, month, day, hour and minute of an instant in this calendar's time zone.
    DateComponents components(const QDateTime& instant) const;
    qint64 weekday(const QDateTime& instant) const;
    // The instant the components name; none when year, month or day is missing or out of range.
    std::optional<QDateTime> date(const DateComponents& components) const;
    QDateTime startOfDay(const QDateTime& instant) const;
    // None when the result lies beyond what an instant can hold (`largestDayStep` days or more away).
    std::optional<QDateTime> addingHours(const QDateTime& instant, qint64 hours) const;
    // Whole calendar days: the wall-clock time is kept across daylight-saving changes.
    std::optional<QDateTime> addingDays(const QDateTime& instant, qint64 days) const;
    // About 270,000 years; well inside the range of an instant's milliseconds.
    static constexpr qint64 largestDayStep = 100'000'000;

    // hour × 60 + minute of the instant.
    qint64 minuteOfDay(const QDateTime& instant) const;
    // The instant of a minute of the given day; the day's start when the calendar makes no date.
    QDateTime date(const LocalDay& day, qint64 minuteOfDay) const;

    // The earliest instant a calendar operation hands out in place of "no date".
    static QDateTime distantPast();

private:
    static std::optional<QDateTime> landed(const QDateTime& from, const QDateTime& result, qint64 step);

    QTimeZone m_timeZone;
    Qt::DayOfWeek m_firstWeekday;
    QLocale m_locale;
};

// Whether minute `m` of the day falls in [start, end); a window whose start is after its end runs
// across midnight, and an empty window (start == end) holds no minute.
bool minuteIsWithin(qint64 m, qint64 start, qint64 end);

} // namespace ostrel
