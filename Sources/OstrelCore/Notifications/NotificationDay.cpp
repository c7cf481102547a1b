#include "OstrelCore/Notifications/NotificationDay.h"

#include "OstrelCore/Notifications/NotificationStore.h"

namespace ostrel {

std::optional<QString> NotificationDay::filterInForce(
    const std::optional<QString>& chosen, const QList<AppCount>& counts)
{
    if (!chosen)
        return std::nullopt;
    for (const AppCount& count : counts) {
        if (count.appName == *chosen)
            return chosen;
    }
    return std::nullopt;
}

NotificationDay NotificationDay::read(const NotificationStore& store, const LocalDay& day, const Calendar& calendar,
    const std::optional<QString>& chosen, const QString& matching)
{
    const QDateTime from = day.startDate(calendar);
    const QDateTime to = day.endDate(calendar);
    NotificationDay read {day, store.countsByApp(from, to), std::nullopt, {}};
    read.filter = filterInForce(chosen, read.counts);
    read.records = store.notifications(from, to, read.filter, matching);
    return read;
}

} // namespace ostrel
