#include "OstrelCore/Reports/ReportInputs.h"

#include "OstrelCore/Capture/ClipboardStore.h"
#include "OstrelCore/Capture/ShelfStore.h"
#include "OstrelCore/Notifications/NotificationStore.h"
#include "OstrelCore/Support/StorageLog.h"
#include "OstrelCore/Tracking/ActivityStore.h"

#include <algorithm>
#include <utility>

namespace ostrel {

namespace {

// A read that fails yields no records, and its source is noted as unreadable.
template <typename Read>
auto orEmpty(QStringList& unreadable, const char* source, Read&& read) -> decltype(read())
{
    try {
        return read();
    } catch (const std::exception& error) {
        qCWarning(storageLog, "Reading a report's %s failed: %s", source, error.what());
        if (!unreadable.contains(QLatin1String(source)))
            unreadable.append(QString::fromLatin1(source));
        return {};
    }
}

// The items created in [from, to), oldest first; equal times keep the store's order.
template <typename Item>
QList<Item> createdWithin(QList<Item> items, const QDateTime& from, const QDateTime& to)
{
    items.removeIf([&](const Item& item) { return item.createdAt < from || !(item.createdAt < to); });
    std::stable_sort(
        items.begin(), items.end(), [](const Item& a, const Item& b) { return a.createdAt < b.createdAt; });
    return items;
}

} // namespace

QDateTime ReportInputs::start() const
{
    return days.isEmpty() ? now : days.first().startDate(calendar);
}

QDateTime ReportInputs::end() const
{
    return days.isEmpty() ? now : std::min(days.last().endDate(calendar), now);
}

ReportInputs ReportInputs::gather(const QList<LocalDay>& days, const Calendar& calendar, const QDateTime& now,
    const QString& userName, const std::optional<WorkTracker::Session>& current, double minBreakSeconds,
    const ActivityStore& activity, const NotificationStore& notifications, const ClipboardStore& clipboard,
    const ShelfStore& shelf, QStringList* unreadable, const std::function<bool()>& cancelled)
{
    // Unlike `end()`, the gathering runs to the last day's midnight even when that lies ahead.
    const QDateTime from = days.isEmpty() ? now : days.first().startDate(calendar);
    const QDateTime to = days.isEmpty() ? now : days.last().endDate(calendar);
    const auto stop = [&] { return cancelled && cancelled(); };

    ReportInputs inputs {days, calendar, now, userName, {}, std::nullopt, {}, {}, {}, {}, {}, minBreakSeconds};
    QStringList failed;
    for (const LocalDay& day : days) {
        if (stop())
            return inputs;
        inputs.sessions.insert(day.key(), orEmpty(failed, "work sessions", [&] { return activity.sessions(day); }));
        inputs.usage.insert(day.key(), orEmpty(failed, "app usage", [&] { return activity.usage(day); }));
    }
    if (days.contains(LocalDay(now, calendar)))
        inputs.current = current;
    if (stop())
        return inputs;
    inputs.intervals = orEmpty(failed, "timeline", [&] { return activity.intervals(from, to); });

    if (stop())
        return inputs;
    inputs.notifications = orEmpty(
        failed, "notifications", [&] { return notifications.notifications(from, to, std::nullopt, QString()); });
    std::stable_sort(inputs.notifications.begin(), inputs.notifications.end(),
        [](const NotificationRecord& a, const NotificationRecord& b) { return a.receivedAt < b.receivedAt; });
    inputs.clipboard = createdWithin(orEmpty(failed, "clipboard", [&] { return clipboard.items(); }), from, to);
    inputs.shelf = createdWithin(orEmpty(failed, "shelf", [&] { return shelf.items(); }), from, to);
    if (unreadable)
        *unreadable = failed;
    return inputs;
}

} // namespace ostrel
