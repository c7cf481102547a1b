#include "OstrelCore/Support/LocalDay.h"

#include <QJsonValue>

namespace ostrel {

LocalDay::LocalDay(QString key)
    : m_key(std::move(key))
{
}

LocalDay::LocalDay(const QDateTime& instant, const Calendar& calendar)
{
    const DateComponents c = calendar.components(instant);
    m_key = QString::asprintf("%04lld-%02lld-%02lld", c.year.value_or(0), c.month.value_or(0), c.day.value_or(0));
}

DateComponents LocalDay::components() const
{
    QList<qint64> numbers;
    for (const QString& piece : m_key.split(u'-', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 value = piece.toLongLong(&ok, 10);
        if (ok)
            numbers.append(value);
    }
    if (numbers.size() != 3)
        return {};
    return {numbers[0], numbers[1], numbers[2], std::nullopt, std::nullopt};
}

QDateTime LocalDay::startDate(const Calendar& calendar) const
{
    const std::optional<QDateTime> date = calendar.date(components());
    return date ? calendar.startOfDay(*date) : Calendar::distantPast();
}

QDateTime LocalDay::endDate(const Calendar& calendar) const
{
    const QDateTime start = startDate(calendar);
    return calendar.addingDays(start, 1).value_or(start.addSecs(86400));
}

LocalDay LocalDay::adding(qint64 days, const Calendar& calendar) const
{
    const QDateTime start = startDate(calendar);
    const QDateTime noon = calendar.addingHours(start, 12).value_or(start);
    const QDateTime target = calendar.addingDays(noon, days).value_or(noon);
    return LocalDay(target, calendar);
}

QList<LocalDay> LocalDay::days(const LocalDay& from, const LocalDay& through, const Calendar& calendar)
{
    QList<LocalDay> result;
    LocalDay current = from;
    while (!(through < current) && result.size() < maximumRange) {
        result.append(current);
        current = current.adding(1, calendar);
    }
    return result;
}

qint64 LocalDay::weekday(const Calendar& calendar) const
{
    return calendar.weekday(startDate(calendar).addSecs(43200));
}

LocalDay LocalDay::weekStart(const Calendar& calendar) const
{
    const qint64 offset = ((weekday(calendar) - calendar.firstWeekday()) % 7 + 7) % 7;
    return adding(-offset, calendar);
}

QJsonObject LocalDay::toJson() const
{
    return QJsonObject {{QStringLiteral("key"), m_key}};
}

std::optional<LocalDay> LocalDay::fromJson(const QJsonObject& object)
{
    const QJsonValue key = object.value(QStringLiteral("key"));
    if (!key.isString())
        return std::nullopt;
    return LocalDay(key.toString());
}

size_t qHash(const LocalDay& day, size_t seed) noexcept
{
    return qHash(day.key(), seed);
}

} // namespace ostrel
