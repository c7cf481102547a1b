#include "OstrelCore/Notch/CountdownTimer.h"

#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/JsonInstant.h"
#include "OstrelCore/Support/MinuteSeconds.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

QDateTime minutesAfter(const QDateTime& origin, qint64 minutes)
{
    return instantAfter(origin, double(minuteSeconds(minutes)));
}

} // namespace

CountdownTimer::CountdownTimer(qint64 minutes, const std::optional<QString>& label, const QDateTime& now)
    : label(label.value_or(QStringLiteral("%1 min timer").arg(minutes)))
    , startedAt(now)
    , endsAt(minutesAfter(now, minutes))
{
}

CountdownTimer::CountdownTimer(QString label, QDateTime startedAt, QDateTime endsAt)
    : label(std::move(label))
    , startedAt(std::move(startedAt))
    , endsAt(std::move(endsAt))
{
}

double CountdownTimer::duration() const
{
    return secondsBetween(startedAt, endsAt);
}

double CountdownTimer::remaining(const QDateTime& at) const
{
    return std::max(secondsBetween(at, endsAt), 0.0);
}

double CountdownTimer::progress(const QDateTime& at) const
{
    const double length = duration();
    if (length <= 0)
        return 1;
    return std::min(1 - remaining(at) / length, 1.0);
}

qint64 CountdownTimer::minutesLeft(const QDateTime& at) const
{
    return qint64(std::ceil(remaining(at) / 60));
}

void CountdownTimer::extend(qint64 minutes, const QDateTime& now)
{
    endsAt = minutesAfter(std::max(now, endsAt), minutes);
}

QJsonValue CountdownTimer::toJson() const
{
    return QJsonObject {{QStringLiteral("label"), label}, {QStringLiteral("startedAt"), JsonInstant::encode(startedAt)},
        {QStringLiteral("endsAt"), JsonInstant::encode(endsAt)}};
}

std::optional<CountdownTimer> CountdownTimer::fromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue label = object.value(QStringLiteral("label"));
    const auto startedAt = JsonInstant::decode(object.value(QStringLiteral("startedAt")));
    const auto endsAt = JsonInstant::decode(object.value(QStringLiteral("endsAt")));
    if (!value.isObject() || !label.isString() || !startedAt || !endsAt)
        return std::nullopt;
    return CountdownTimer(label.toString(), *startedAt, *endsAt);
}

} // namespace ostrel
