#include "OstrelCore/Notifications/NotificationSections.h"

#include "OstrelCore/Support/Calendar.h"

namespace ostrel {

QString NotificationSections::title(
    const NotificationRecord& record, bool isToday, const QDateTime& now, const Calendar& calendar)
{
    if (isToday && record.receivedAt.secsTo(now) < 3600)
        return QStringLiteral("Last hour");
    const qint64 hour = calendar.components(record.receivedAt).hour.value_or(0);
    if (hour < 12)
        return QStringLiteral("Morning");
    if (hour < 17)
        return QStringLiteral("Afternoon");
    return QStringLiteral("Evening");
}

QList<NotificationSection> NotificationSections::split(
    const QList<NotificationRecord>& records, bool isToday, const QDateTime& now, const Calendar& calendar)
{
    QList<NotificationSection> sections;
    for (const NotificationRecord& record : records) {
        const QString heading = title(record, isToday, now, calendar);
        if (sections.isEmpty() || sections.last().title != heading)
            sections.append({heading, {}});
        sections.last().items.append(record);
    }
    return sections;
}

} // namespace ostrel
