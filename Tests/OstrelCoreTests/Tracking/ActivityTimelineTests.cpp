#include "OstrelCore/Tracking/ActivityTimeline.h"

#include "TrackingTime.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ostrel;
using namespace trackingtest;
using namespace Qt::StringLiterals;

namespace {

AppInterval interval(const QString& bundleId, const QDateTime& start, const QDateTime& end, const QString& name = {})
{
    return {u"ID-"_s + bundleId, u"2024-03-05"_s, bundleId, name.isEmpty() ? bundleId.toUpper() : name,
        u"/usr/share/applications/"_s + bundleId + u".desktop"_s, start, end};
}

// "name:seconds" per slice, in the order given.
QString describe(const QList<AppSlice>& slices)
{
    QStringList parts;
    for (const AppSlice& slice : slices)
        parts.append(u"%1:%2"_s.arg(slice.name).arg(slice.seconds));
    return parts.join(u' ');
}

// "index:seconds" for every slot that is not empty.
QString describe(const QList<ActivityBucket>& buckets)
{
    QStringList parts;
    for (qsizetype i = 0; i < buckets.size(); ++i) {
        if (buckets[i].seconds != 0)
            parts.append(u"%1:%2"_s.arg(i).arg(buckets[i].seconds));
    }
    return parts.join(u' ');
}

} // namespace

TEST(ActivityTimeline, BreakdownClipsToTheRangeAndSumsPerApplication)
{
    const QList<AppInterval> day {
        interval(u"editor"_s, at(8, 30), at(9, 30), u"Editor"_s),
        interval(u"browser"_s, at(9, 30), at(10, 0)),
        interval(u"editor"_s, at(10, 0), at(10, 45), u"Editor (renamed)"_s),
        interval(u"terminal"_s, at(10, 45), at(11, 0)),
        interval(u"mail"_s, at(11, 0), at(11, 30)),
        interval(u"chat"_s, at(7, 0), at(9, 0)),
    };
    struct Case {
        const char* name;
        QDateTime from;
        QDateTime to;
        QString expected;
    };
    const Case cases[] = {
        {"the morning, cut at both ends", at(9, 0), at(11, 0), u"Editor:4500 BROWSER:1800 TERMINAL:900"_s},
        {"touching intervals count nothing", at(9, 30), at(9, 30, 0), u""_s},
        {"an interval ending at from and one starting at to", at(11, 0), at(11, 0, 1), u"MAIL:1"_s},
        {"from later than to", at(11, 0), at(9, 0), u""_s},
        {"a range before every interval", at(5, 0), at(6, 0), u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(ActivityTimeline::breakdown(day, c.from, c.to)), c.expected) << c.name;

    const auto slices = ActivityTimeline::breakdown(day, at(9, 0), at(11, 0));
    EXPECT_EQ(slices.value(0).bundleId, u"editor"_s);
    EXPECT_EQ(slices.value(0).bundlePath, u"/usr/share/applications/editor.desktop"_s);
}

TEST(ActivityTimeline, BucketsCountEachSlotOnceAndNeverOverfill)
{
    struct Case {
        const char* name;
        QList<AppInterval> intervals;
        QString expected;
    };
    const Case cases[] = {
        {"an hour ending exactly on a slot bound", {interval(u"a"_s, at(10, 0), at(11, 0))}, u"10:3600"_s},
        {"crossing slot bounds", {interval(u"a"_s, at(10, 30), at(12, 15))}, u"10:1800 11:3600 12:900"_s},
        {"a millisecond past the bound", {interval(u"a"_s, at(10, 0), at(11, 0).addMSecs(1))}, u"10:3600 11:0.001"_s},
        {"starting the day before counts from slot 0", {interval(u"a"_s, at(23, 30, 0, -1), at(0, 30))}, u"0:1800"_s},
        {"ending the day after counts up to the last slot", {interval(u"a"_s, at(23, 0), at(1, 30, 0, 1))},
            u"23:3600"_s},
        {"two applications over one slot fill it once",
            {interval(u"a"_s, at(9, 0), at(10, 0)), interval(u"b"_s, at(9, 0), at(10, 0))}, u"9:3600"_s},
        {"overlaps add up below the slot length",
            {interval(u"a"_s, at(9, 0), at(9, 20)), interval(u"b"_s, at(9, 10), at(9, 30))}, u"9:2400"_s},
        {"wholly outside the day",
            {interval(u"a"_s, at(22, 0, 0, -1), at(23, 0, 0, -1)), interval(u"b"_s, at(0, 0, 0, 1), at(1, 0, 0, 1))},
            u""_s},
        {"a zero-length interval", {interval(u"a"_s, at(9, 0), at(9, 0))}, u""_s},
    };
    for (const Case& c : cases) {
        const auto buckets = ActivityTimeline::buckets(c.intervals, at(0, 0), 3600, 24);
        ASSERT_EQ(buckets.size(), 24);
        EXPECT_EQ(describe(buckets), c.expected) << c.name;
    }
}

TEST(ActivityTimeline, BucketBoundsAreOriginPlusIndexTimesSlot)
{
    const auto hours = ActivityTimeline::buckets({}, at(0, 0), 3600, 24);
    ASSERT_EQ(hours.size(), 24);
    for (qsizetype i = 0; i < hours.size(); ++i) {
        EXPECT_EQ(hours[i].start, at(0, 0).addSecs(3600 * i));
        EXPECT_EQ(hours[i].end, at(0, 0).addSecs(3600 * (i + 1)));
        EXPECT_EQ(hours[i].fraction(), 0);
    }

    // A slot that is no whole number of milliseconds still lands every bound where index × slot says.
    const auto thirds = ActivityTimeline::buckets({interval(u"a"_s, at(9, 0), at(9, 0, 1))}, at(9, 0), 1.0 / 3, 3);
    ASSERT_EQ(thirds.size(), 3);
    EXPECT_EQ(thirds[2].start, at(9, 0).addMSecs(667));
    EXPECT_EQ(thirds[2].end, at(9, 0, 1));
    EXPECT_DOUBLE_EQ(thirds[1].seconds, 1.0 / 3);
}

TEST(ActivityTimeline, BucketsOfNoSlotsOrNoLengthAreEmpty)
{
    const QList<AppInterval> one {interval(u"a"_s, at(9, 0), at(10, 0))};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<double, qint64> cases[] = {{3600, 0}, {3600, -1}, {0, 24}, {-60, 24}, {nan, 24}, {inf, 24}};
    for (const auto& [slot, count] : cases)
        EXPECT_TRUE(ActivityTimeline::buckets(one, at(0, 0), slot, count).isEmpty()) << slot << " " << count;
}

TEST(ActivityTimeline, HourlyProfileOfOneApplication)
{
    const QList<AppInterval> day {interval(u"editor"_s, at(9, 15), at(9, 45)),
        interval(u"editor"_s, at(13, 0), at(15, 0)), interval(u"browser"_s, at(9, 0), at(10, 0))};
    QList<double> expected(24, 0.0);
    expected[9] = 0.5;
    expected[13] = 1;
    expected[14] = 1;
    EXPECT_EQ(ActivityTimeline::hourly(day, u"editor"_s, dayOf(at(0, 0)), utcCalendar()), expected);
    EXPECT_EQ(ActivityTimeline::hourly(day, u"Editor"_s, dayOf(at(0, 0)), utcCalendar()), QList<double>(24, 0.0));
}

// On a clock-change day the hours are the clock's: work at 9:00 lands under 9 whatever happened at
// night, a skipped hour is empty, a repeated one runs two hours and the 25th hour is not lost.
TEST(ActivityTimeline, DayHoursFollowTheClockAcrossChanges)
{
    const Calendar berlin = Calendar::gregorian(QTimeZone("Europe/Berlin"));
    const auto local = [&](int month, int day, int hour, int minute = 0) {
        return QDateTime(QDate(2024, month, day), QTime(hour, minute), berlin.timeZone()).toUTC();
    };
    const struct {
        const char* name;
        LocalDay day;
        QList<AppInterval> intervals;
        QString expected;
        // Seconds from each hour's start to the next, where they are not 3600.
        QString lengths;
    } cases[] = {
        {"spring, 23 hours", LocalDay(u"2024-03-31"_s),
            {interval(u"a"_s, local(3, 31, 9), local(3, 31, 10)),
                interval(u"b"_s, local(3, 31, 1, 30), local(3, 31, 3, 30))},
            u"1:1800 3:1800 9:3600"_s, u"2:0"_s},
        {"autumn, 25 hours", LocalDay(u"2024-10-27"_s),
            {interval(u"a"_s, local(10, 27, 9), local(10, 27, 10)),
                interval(u"b"_s, QDateTime(QDate(2024, 10, 27), QTime(0, 0), QTimeZone::utc()),
                    QDateTime(QDate(2024, 10, 27), QTime(2, 0), QTimeZone::utc())),
                interval(u"c"_s, local(10, 27, 23), local(10, 28, 0))},
            u"2:7200 9:3600 23:3600"_s, u"2:7200"_s},
        {"ordinary day", LocalDay(u"2024-03-05"_s), {interval(u"a"_s, local(3, 5, 9, 15), local(3, 5, 10, 45))},
            u"9:2700 10:2700"_s, QString()},
    };
    for (const auto& c : cases) {
        const QList<ActivityBucket> hours = ActivityTimeline::dayHours(c.intervals, c.day, berlin);
        ASSERT_EQ(hours.size(), 24) << c.name;
        EXPECT_EQ(describe(hours), c.expected) << c.name;
        QStringList lengths;
        for (qsizetype h = 0; h < hours.size(); ++h) {
            const qint64 length = hours[h].start.secsTo(hours[h].end);
            if (length != 3600)
                lengths.append(u"%1:%2"_s.arg(h).arg(length));
            if (hours[h].end > hours[h].start) {
                EXPECT_EQ(hours[h].start.toTimeZone(berlin.timeZone()).time().hour(), h) << c.name << " " << h;
            }
        }
        EXPECT_EQ(lengths.join(u' '), c.lengths) << c.name;
        EXPECT_EQ(hours.first().start, c.day.startDate(berlin)) << c.name;
        EXPECT_EQ(hours.last().end, c.day.endDate(berlin)) << c.name;
    }
}

TEST(ActivityTimeline, BucketFractionAndIntervalOverlap)
{
    EXPECT_EQ((ActivityBucket {at(9, 0), at(10, 0), 900}).fraction(), 0.25);
    EXPECT_EQ((ActivityBucket {at(9, 0), at(10, 0), 7200}).fraction(), 1);
    EXPECT_EQ((ActivityBucket {at(9, 0), at(9, 0), 10}).fraction(), 0);
    EXPECT_EQ((ActivityBucket {at(10, 0), at(9, 0), 10}).fraction(), 0);

    const AppInterval morning = interval(u"a"_s, at(9, 0), at(10, 0));
    EXPECT_EQ(morning.overlap(at(9, 30), at(12, 0)), 1800);
    EXPECT_EQ(morning.overlap(at(11, 0), at(12, 0)), 0);
    EXPECT_EQ(morning.overlap(at(10, 0), at(12, 0)), 0);
}
