#pragma once

#include "OstrelCore/Notifications/AppCount.h"
#include "OstrelCore/Notifications/NotificationRecord.h"
#include "OstrelCore/Support/LocalDay.h"

#include <QList>
#include <QString>

#include <optional>

namespace ostrel {

class Calendar;
class NotificationStore;

// One day's captured notifications as the notifications tab lists them: each application's count,
// the application filter in force, and the notifications that pass it and the search text, newest
// first.
struct NotificationDay {
    LocalDay day;
    QList<AppCount> counts;
    std::optional<QString> filter;
    QList<NotificationRecord> records;

    // The filter in force: a chosen application that no longer has notifications that day filters
    // nothing, so the list never looks empty while there is something to show.
    static std::optional<QString> filterInForce(const std::optional<QString>& chosen, const QList<AppCount>& counts);

    // Reads `day` from `store`, filtered by `chosen` while it is in force and by `matching`;
    // database failures are thrown.
    static NotificationDay read(const NotificationStore& store, const LocalDay& day, const Calendar& calendar,
        const std::optional<QString>& chosen, const QString& matching);

    bool operator==(const NotificationDay&) const = default;
};

} // namespace ostrel
