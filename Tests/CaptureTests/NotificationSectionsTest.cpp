// Time-of-day sections of a day's notifications.
#include "OstrelCore/Notifications/NotificationSections.h"
#include "OstrelCore/Support/Calendar.h"

#include "Support/QStringPrinter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using ostrel::NotificationRecord;
using ostrel::NotificationSections;

const QTimeZone zone("Europe/Berlin");
const ostrel::Calendar calendar = ostrel::Calendar::gregorian(zone);

QDateTime local(int hour, int minute, int dayOffset = 0)
{
    return QDateTime(QDate(2024, 3, 5).addDays(dayOffset), QTime(hour, minute), zone);
}

NotificationRecord received(const QDateTime& at)
{
    NotificationRecord record;
    record.id = at.toString(Qt::ISODate);
    record.receivedAt = at;
    return record;
}

TEST(NotificationSections, EachRecordIsTitledByHowRecentItIsAndItsHour)
{
    const QDateTime now = local(18, 0);
    const struct {
        QDateTime at;
        bool isToday;
        const char* title;
    } cases[] = {
        {local(17, 1), true, "Last hour"},
        {local(16, 59), true, "Afternoon"},
        {local(17, 1), false, "Evening"},
        {local(11, 59), false, "Morning"},
        {local(12, 0), false, "Afternoon"},
        {local(16, 59), false, "Afternoon"},
        {local(17, 0), false, "Evening"},
        {local(0, 0), false, "Morning"},
        {local(23, 59), false, "Evening"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NotificationSections::title(received(c.at), c.isToday, now, calendar), c.title)
            << c.at.toString(Qt::ISODate).toStdString() << (c.isToday ? " today" : " yesterday");
    }
    // By the calendar's clock, not the zone the instant was written in.
    EXPECT_EQ(NotificationSections::title(received(local(12, 30).toUTC()), false, now, calendar), "Afternoon");
}

TEST(NotificationSections, ANewestFirstDayReadsFromTheLastHourBackToTheMorning)
{
    const QList<NotificationRecord> records {received(local(17, 45)), received(local(17, 10)), received(local(16, 50)),
        received(local(13, 0)), received(local(9, 0)), received(local(8, 0))};
    const auto sections = NotificationSections::split(records, true, local(18, 0), calendar);
    QStringList titles;
    QList<qsizetype> sizes;
    for (const auto& section : sections) {
        titles.append(section.title);
        sizes.append(section.items.size());
    }
    EXPECT_EQ(titles, (QStringList {"Last hour", "Afternoon", "Morning"}));
    EXPECT_EQ(sizes, (QList<qsizetype> {2, 2, 2}));
    EXPECT_EQ(sections[1].items[0], records[2]);

    // Just after midnight, yesterday's record of 40 minutes ago still goes by its hour.
    const auto yesterday = NotificationSections::split({received(local(23, 50, -1))}, false, local(0, 30), calendar);
    ASSERT_EQ(yesterday.size(), 1);
    EXPECT_EQ(yesterday[0].title, "Evening");
    EXPECT_TRUE(NotificationSections::split({}, true, local(18, 0), calendar).isEmpty());
}

} // namespace
