#include "OstrelCore/Support/DayHours.h"

#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/LocalDay.h"

#include <algorithm>

namespace ostrel::DayHours {

QList<QDateTime> starts(const LocalDay& day, const Calendar& calendar)
{
    const QTimeZone& zone = calendar.timeZone();
    const QDateTime start = day.startDate(calendar);
    const QDateTime end = day.endDate(calendar);
    // Stretches of the day with one offset each, in milliseconds since 1970.
    struct Stretch {
        qint64 from;
        qint64 offsetMs;
    };
    QList<Stretch> stretches {{start.toMSecsSinceEpoch(), qint64(zone.offsetFromUtc(start)) * 1000}};
    if (zone.hasTransitions()) {
        for (const QTimeZone::OffsetData& change : zone.transitions(start, end)) {
            if (change.atUtc > start && change.atUtc < end)
                stretches.append({change.atUtc.toMSecsSinceEpoch(), qint64(change.offsetFromUtc) * 1000});
        }
    }
    const qint64 endMs = end.toMSecsSinceEpoch();
    const qint64 midnight = QDateTime(start.toTimeZone(zone).date(), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch();

    QList<QDateTime> bounds;
    bounds.reserve(25);
    for (qint64 hour = 0; hour < 24; ++hour) {
        const qint64 wall = midnight + hour * 3'600'000;
        // The wall clock only rises within a stretch, so the first stretch that reaches the hour
        // holds its start.
        qint64 bound = endMs;
        for (qsizetype i = 0; i < stretches.size(); ++i) {
            const qint64 stretchEnd = i + 1 < stretches.size() ? stretches[i + 1].from : endMs;
            if (stretchEnd + stretches[i].offsetMs > wall) {
                bound = std::max(stretches[i].from, wall - stretches[i].offsetMs);
                break;
            }
        }
        bounds.append(QDateTime::fromMSecsSinceEpoch(bound, QTimeZone::utc()));
    }
    bounds.append(end);
    return bounds;
}

} // namespace ostrel::DayHours
