#include "OstrelCore/Support/Calendar.h"

#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Support/SystemZone.h"

#include <limits>

namespace ostrel {

Calendar::Calendar(QTimeZone timeZone, Qt::DayOfWeek firstWeekday, QLocale locale)
    : m_timeZone(std::move(timeZone))
    , m_firstWeekday(firstWeekday)
    , m_locale(std::move(locale))
{
}

Calendar Calendar::system()
{
    const QLocale locale = QLocale::system();
    return Calendar(SystemZone::current(), locale.firstDayOfWeek(), locale);
}

Calendar Calendar::gregorian(const QTimeZone& timeZone)
{
    return Calendar(timeZone, Qt::Sunday, QLocale::c());
}

DateComponents Calendar::components(const QDateTime& instant) const
{
    const QDateTime local = instant.toTimeZone(m_timeZone);
    const QDate date = local.date();
    const QTime time = local.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute()};
}

qint64 Calendar::weekday(const QDateTime& instant) const
{
    return instant.toTimeZone(m_timeZone).date().dayOfWeek();
}

std::optional<QDateTime> Calendar::date(const DateComponents& c) const
{
    if (!c.year || !c.month || !c.day)
        return std::nullopt;
    const auto fitsInt
        = [](qint64 v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); };
    if (!fitsInt(*c.year) || !fitsInt(*c.month) || !fitsInt(*c.day))
        return std::nullopt;
    const QDate day(int(*c.year), int(*c.month), int(*c.day));
    if (!day.isValid())
        return std::nullopt;
    const qint64 minutes = c.hour.value_or(0) * 60 + c.minute.value_or(0);
    // The time the wall clock shows, also past a daylight-saving change. A time the clock skips, or
    // an hour past 23, counts its minutes from the day's start: it stays valid, on that day or
    // running into the next.
    if (minutes >= 0 && minutes < 24 * 60) {
        const QDateTime onTheClock(day, QTime(int(minutes / 60), int(minutes % 60)), m_timeZone);
        if (onTheClock.isValid() && minuteOfDay(onTheClock) == minutes)
            return onTheClock.toUTC();
    }
    const QDateTime result = day.startOfDay(m_timeZone).addSecs(minutes * 60);
    if (!result.isValid())
        return std::nullopt;
    return result.toUTC();
}

QDateTime Calendar::startOfDay(const QDateTime& instant) const
{
    return instant.toTimeZone(m_timeZone).date().startOfDay(m_timeZone).toUTC();
}

std::optional<QDateTime> Calendar::addingHours(const QDateTime& instant, qint64 hours) const
{
    if (hours > largestDayStep * 24 || hours < -largestDayStep * 24)
        return std::nullopt;
    return landed(instant, instant.addSecs(hours * 3600), hours);
}

std::optional<QDateTime> Calendar::addingDays(const QDateTime& instant, qint64 days) const
{
    if (days > largestDayStep || days < -largestDayStep)
        return std::nullopt;
    return landed(instant, instant.toTimeZone(m_timeZone).addDays(days), days);
}

std::optional<QDateTime> Calendar::landed(const QDateTime& from, const QDateTime& result, qint64 step)
{
    // QDateTime wraps round silently when its milliseconds overflow; a result on the wrong side of
    // the start is such a wrap, not a date.
    if (!result.isValid() || (step > 0 && result <= from) || (step < 0 && result >= from))
        return std::nullopt;
    return result.toUTC();
}

qint64 Calendar::minuteOfDay(const QDateTime& instant) const
{
    const DateComponents c = components(instant);
    return c.hour.value_or(0) * 60 + c.minute.value_or(0);
}

QDateTime Calendar::date(const LocalDay& day, qint64 minuteOfDay) const
{
    DateComponents c = day.components();
    c.hour = minuteOfDay / 60;
    c.minute = minuteOfDay % 60;
    return date(c).value_or(day.startDate(*this));
}

QDateTime Calendar::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

bool minuteIsWithin(qint64 m, qint64 start, qint64 end)
{
    if (start == end)
        return false;
    if (start < end)
        return start <= m && m < end;
    return m >= start || m < end;
}

} // namespace ostrel
