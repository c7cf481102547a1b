// The strips' slots and the tab's small texts: pure arithmetic over intervals and dates.
#include "Ostrel/Features/Today/DayStrip.h"
#include "Ostrel/Features/Today/StripSlots.h"
#include "Ostrel/Features/Today/TodayText.h"
#include "Ostrel/Features/Today/WeekStrip.h"
#include "OstrelCore/Support/Calendar.h"

#include "Support/QStringPrinter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

QDateTime utc(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second), QTimeZone::utc());
}

AppInterval interval(const QDateTime& start, const QDateTime& end)
{
    AppInterval i;
    i.bundleId = u"editor"_s;
    i.name = u"Editor"_s;
    i.start = start;
    i.end = end;
    return i;
}

} // namespace

TEST(StripSlots, TodayHasValuesUpToTheSlotUnderWayAndAPastDayEverywhere)
{
    const QDateTime start = utc(5, 0, 0);
    // 09:00 to 09:07:30 in the editor: slot 108 full, slot 109 half of its five minutes so far.
    const QList<ActivityBucket> buckets = StripSlots::day({interval(utc(5, 9, 0), utc(5, 9, 7, 30))}, start);
    ASSERT_EQ(buckets.size(), 288);
    const qint64 now = StripSlots::nowIndex(start, utc(5, 9, 7));
    EXPECT_EQ(now, 109);

    struct Case {
        int column;
        int row;
        std::optional<double> today;
        std::optional<double> past;
    };
    for (const Case& c : {Case {0, 0, 0.0, 0.0}, Case {18, 0, 1.0, 1.0}, Case {18, 1, 0.5, 0.5},
             Case {18, 2, std::nullopt, 0.0}, Case {47, 5, std::nullopt, 0.0}, Case {48, 0, std::nullopt, std::nullopt},
             Case {0, 6, std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
        EXPECT_EQ(StripSlots::dayValue(buckets, now, c.column, c.row), c.today);
        EXPECT_EQ(StripSlots::dayValue(buckets, StripSlots::nowIndex(start, std::nullopt), c.column, c.row), c.past);
    }
    EXPECT_EQ(StripSlots::nowIndex(start, utc(5, 0, 0)), 0);
}

TEST(StripSlots, WeekRowsAreTheLastSevenDaysWithValuesUpToNow)
{
    const Calendar calendar = Calendar::gregorian(QTimeZone::utc());
    const QList<AppInterval> week {interval(utc(1, 14, 0), utc(1, 14, 30)), interval(utc(5, 8, 0), utc(5, 9, 0))};
    const QList<StripSlots::WeekRow> rows = StripSlots::week(week, LocalDay(u"2024-03-05"_s), calendar);
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows.first().day.key(), u"2024-02-28"_s);
    EXPECT_EQ(rows.last().day.key(), u"2024-03-05"_s);
    const QDateTime now = utc(5, 9, 30);
    EXPECT_EQ(StripSlots::weekValue(rows, now, 14, 2), 0.5) << "1 March, 14:00";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 23, 5), 0.0) << "earlier days have every hour";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 8, 6), 1.0);
    EXPECT_EQ(StripSlots::weekValue(rows, now, 9, 6), 0.0) << "the hour under way";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 10, 6), std::nullopt) << "an hour still to come";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 0, 7), std::nullopt);
    EXPECT_EQ(StripSlots::weekValue(rows, now, 24, 0), std::nullopt);
}

TEST(StripSlots, ADaylightSavingDayKeepsItsOwnHoursInTheWeek)
{
    // Berlin skips 02:00 to 03:00 on 31 March 2024, a 23-hour day.
    const QTimeZone berlin("Europe/Berlin");
    const Calendar calendar(berlin, Qt::Monday, QLocale::c());
    const auto local
        = [&](int month, int day, int hour) { return QDateTime(QDate(2024, month, day), QTime(hour, 0), berlin); };
    // On the day itself 10:00 to 11:00 by the wall clock; the day after, its first hour.
    const QList<AppInterval> week {
        interval(local(3, 31, 10), local(3, 31, 11)), interval(local(4, 1, 0), local(4, 1, 1))};
    const QList<StripSlots::WeekRow> rows = StripSlots::week(week, LocalDay(u"2024-04-01"_s), calendar);
    ASSERT_EQ(rows.size(), 7);
    const StripSlots::WeekRow& dst = rows.at(5);
    EXPECT_EQ(dst.day.key(), u"2024-03-31"_s);
    ASSERT_EQ(dst.hours.size(), 24);
    const QDateTime now = local(4, 1, 12);
    EXPECT_EQ(StripSlots::weekValue(rows, now, 10, 5), 1.0) << "10 o'clock is the row's column 10";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 2, 5), 0.0) << "the skipped hour is empty";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 23, 5), 0.0) << "the next day's first hour stays in its own row";
    EXPECT_EQ(StripSlots::weekValue(rows, now, 0, 6), 1.0);
    EXPECT_EQ(dst.hours.last().end, local(4, 1, 0));
}

TEST(TodayText, HourAndWindowLabels)
{
    const std::pair<int, QString> hours[] {{0, u"12a"_s}, {1, u"1a"_s}, {9, u"9a"_s}, {11, u"11a"_s}, {12, u"12p"_s},
        {13, u"1p"_s}, {21, u"9p"_s}, {23, u"11p"_s}};
    for (const auto& [hour, label] : hours)
        EXPECT_EQ(TodayText::hourLabel(hour), label) << hour;
    const std::pair<int, QString> windows[] {
        {30, u"30m"_s}, {60, u"1h"_s}, {90, u"1.5h"_s}, {45, u"45m"_s}, {120, u"2h"_s}, {75, u"1.25h"_s}};
    for (const auto& [minutes, label] : windows)
        EXPECT_EQ(TodayText::windowLabel(minutes), label) << minutes;
}

TEST(TodayText, StripCellsShareTheOfferedWidth)
{
    EXPECT_DOUBLE_EQ(DayStrip::cellWidth(600, 3), 9.5625);
    EXPECT_DOUBLE_EQ(WeekStrip::cellWidth(600, 3), 21.375);
    EXPECT_DOUBLE_EQ(DayStrip::height(3), 73);
    EXPECT_DOUBLE_EQ(WeekStrip::height(3), 76);
}
