#include "OstrelCore/Support/Calendar.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/LocalDay.h"
#include "OstrelCore/Support/ZoneOffsets.h"

#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>
#include <thread>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc());
}

Calendar zone(const char* id, Qt::DayOfWeek firstWeekday = Qt::Monday)
{
    const QTimeZone tz(id);
    EXPECT_TRUE(tz.isValid()) << id;
    return Calendar(tz, firstWeekday, QLocale::c());
}

} // namespace

TEST(LocalDay, InstantBecomesTheDayOfTheCalendarsTimeZone)
{
    struct Case {
        QDateTime instant;
        const char* zone;
        const char* key;
    };
    const Case cases[] = {
        {utc(2024, 3, 5, 23, 30), "UTC+01:00", "2024-03-06"},
        {utc(2024, 3, 5, 23, 30), "UTC", "2024-03-05"},
        {utc(2024, 3, 6, 2, 0), "America/New_York", "2024-03-05"},
        {utc(2024, 12, 31, 13, 0), "Pacific/Kiritimati", "2025-01-01"},
        {utc(5, 1, 2, 12, 0), "UTC", "0005-01-02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalDay(c.instant, zone(c.zone)).key(), QString::fromLatin1(c.key)) << c.zone;
}

TEST(LocalDay, DaylightSavingDaysKeepTheirLengthAndStepToTheNextDay)
{
    const Calendar berlin = zone("Europe/Berlin");
    struct Case {
        const char* day;
        qint64 hours;
        const char* next;
    };
    const Case cases[] = {
        {"2024-03-30", 24, "2024-03-31"},
        {"2024-03-31", 23, "2024-04-01"}, // spring forward
        {"2024-10-27", 25, "2024-10-28"}, // fall back
        {"2024-10-26", 24, "2024-10-27"},
    };
    for (const Case& c : cases) {
        const LocalDay day(QString::fromLatin1(c.day));
        EXPECT_EQ(day.startDate(berlin).secsTo(day.endDate(berlin)), c.hours * 3600) << c.day;
        EXPECT_EQ(day.adding(1, berlin).key(), QString::fromLatin1(c.next)) << c.day;
        EXPECT_EQ(day.adding(1, berlin).adding(-1, berlin), day) << c.day;
    }
    EXPECT_EQ(LocalDay(u"2024-03-31"_s).startDate(berlin), utc(2024, 3, 30, 23, 0));
}

TEST(LocalDay, AddingCrossesMonthsYearsAndLeapDays)
{
    const Calendar calendar = zone("America/Sao_Paulo");
    struct Case {
        const char* from;
        qint64 days;
        const char* to;
    };
    const Case cases[] = {
        {"2024-03-01", -1, "2024-02-29"},
        {"2023-03-01", -1, "2023-02-28"},
        {"2024-03-01", 0, "2024-03-01"},
        {"2024-12-31", 1, "2025-01-01"},
        {"2024-01-31", 30, "2024-03-01"},
        {"2024-01-01", 366, "2025-01-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalDay(QString::fromLatin1(c.from)).adding(c.days, calendar).key(), QString::fromLatin1(c.to))
            << c.from;
}

TEST(Calendar, AStepBeyondWhatAnInstantHoldsIsNoDate)
{
    const Calendar calendar = zone("Europe/Berlin");
    const QDateTime start = utc(2024, 3, 5, 12);
    for (const qint64 days : {qint64(1'000'000'000'000), qint64(-1'000'000'000'000), qint64(106'000'000'000),
             std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()}) {
        SCOPED_TRACE(days);
        EXPECT_EQ(calendar.addingDays(start, days), std::nullopt);
        EXPECT_EQ(calendar.addingHours(start, days), std::nullopt);
    }
    EXPECT_EQ(calendar.addingDays(start, -36525), utc(1924, 3, 5, 12));
    EXPECT_EQ(calendar.addingHours(start, -24 * 36525), utc(1924, 3, 5, 12));
}

TEST(LocalDay, KeysAreParsedLenientlyButKeptAsGiven)
{
    const Calendar calendar = zone("UTC");
    const LocalDay unpadded(u"2024-3-5"_s);
    EXPECT_EQ(unpadded.components(), (DateComponents {2024, 3, 5, std::nullopt, std::nullopt}));
    EXPECT_EQ(unpadded.startDate(calendar), utc(2024, 3, 5));
    EXPECT_EQ(unpadded.key(), u"2024-3-5"_s);
    EXPECT_GT(unpadded, LocalDay(u"2024-12-01"_s)); // text order, not date order

    for (const char* key : {"", "2024-03", "2024-03-05-01", "x-y-z", "2024-03-xx"}) {
        const LocalDay day(QString::fromLatin1(key));
        EXPECT_EQ(day.components(), DateComponents {}) << key;
        EXPECT_EQ(day.startDate(calendar), Calendar::distantPast()) << key;
        EXPECT_EQ(day.endDate(calendar), Calendar::distantPast().addDays(1)) << key;
    }
    EXPECT_EQ(LocalDay(u"--2024--03--05--"_s).components().day, 5);
    EXPECT_EQ(LocalDay(u"2024-02-30"_s).startDate(calendar), Calendar::distantPast());
}

TEST(LocalDay, DayKeysOrderChronologically)
{
    EXPECT_LT(LocalDay(u"2024-09-30"_s), LocalDay(u"2024-10-01"_s));
    EXPECT_LT(LocalDay(u"2024-12-31"_s), LocalDay(u"2025-01-01"_s));
    EXPECT_EQ(LocalDay(u"2024-01-01"_s), LocalDay(utc(2024, 1, 1, 12), zone("UTC")));
    EXPECT_EQ(qHash(LocalDay(u"2024-01-01"_s)), qHash(LocalDay(u"2024-01-01"_s)));
}

TEST(LocalDay, RangesIncludeBothEndsAndStopAtFourHundredDays)
{
    const Calendar calendar = zone("Europe/Berlin");
    const LocalDay d(u"2024-03-30"_s);
    EXPECT_EQ(LocalDay::days(d, d, calendar), QList<LocalDay> {d});
    EXPECT_EQ(LocalDay::days(d, LocalDay(u"2024-04-01"_s), calendar),
        (QList<LocalDay> {d, LocalDay(u"2024-03-31"_s), LocalDay(u"2024-04-01"_s)}));
    EXPECT_TRUE(LocalDay::days(LocalDay(u"2024-04-01"_s), d, calendar).isEmpty());

    const QList<LocalDay> capped = LocalDay::days(LocalDay(u"2024-01-01"_s), LocalDay(u"2025-05-14"_s), calendar);
    ASSERT_EQ(capped.size(), 400);
    EXPECT_EQ(capped.first().key(), u"2024-01-01"_s);
    EXPECT_EQ(capped.last().key(), u"2025-02-03"_s);
}

TEST(LocalDay, WeekStartFollowsTheFirstWeekday)
{
    struct Case {
        const char* day;
        Qt::DayOfWeek first;
        const char* start;
    };
    const Case cases[] = {
        {"2024-03-10", Qt::Monday, "2024-03-04"}, // a Sunday
        {"2024-03-10", Qt::Sunday, "2024-03-10"}, {"2024-03-04", Qt::Monday, "2024-03-04"},
        {"2024-03-09", Qt::Sunday, "2024-03-03"}, {"2024-03-06", Qt::Saturday, "2024-03-02"},
        {"2024-04-02", Qt::Monday, "2024-04-01"}, // across the spring-forward Sunday
    };
    for (const Case& c : cases) {
        const Calendar calendar = zone("Europe/Berlin", c.first);
        EXPECT_EQ(LocalDay(QString::fromLatin1(c.day)).weekStart(calendar).key(), QString::fromLatin1(c.start))
            << c.day << " first " << c.first;
    }
    EXPECT_EQ(LocalDay(u"2024-03-10"_s).weekday(zone("UTC")), Qt::Sunday);
}

TEST(LocalDay, EncodesAsAnObjectWithOneKeyMember)
{
    const LocalDay day(u"2024-03-05"_s);
    EXPECT_EQ(day.toJson(), (QJsonObject {{u"key"_s, u"2024-03-05"_s}}));
    EXPECT_EQ(LocalDay::fromJson(day.toJson()), day);
    EXPECT_EQ(LocalDay::fromJson(QJsonObject {}), std::nullopt);
    EXPECT_EQ(LocalDay::fromJson(QJsonObject {{u"key"_s, 20240305}}), std::nullopt);
}

TEST(Calendar, MinutesOfTheDay)
{
    const Calendar calendar = zone("Asia/Kolkata");
    EXPECT_EQ(calendar.minuteOfDay(utc(2024, 3, 5, 0, 0)), 5 * 60 + 30);
    EXPECT_EQ(calendar.date(LocalDay(u"2024-03-05"_s), 9 * 60 + 15), utc(2024, 3, 5, 3, 45));
    EXPECT_EQ(calendar.date(LocalDay(u"bogus"_s), 600), Calendar::distantPast());

    // 02:30 does not exist on the spring-forward day; the minute still lands on that day.
    const Calendar berlin = zone("Europe/Berlin");
    const QDateTime inGap = berlin.date(LocalDay(u"2024-03-31"_s), 150);
    EXPECT_EQ(LocalDay(inGap, berlin).key(), u"2024-03-31"_s);
    // Either side of a clock change a minute is the time the clock shows: 09:15 is 07:15 UTC after
    // the spring change and 08:15 UTC after the autumn one, 01:00 still 00:00 UTC before it.
    EXPECT_EQ(berlin.date(LocalDay(u"2024-03-31"_s), 9 * 60 + 15), utc(2024, 3, 31, 7, 15));
    EXPECT_EQ(berlin.date(LocalDay(u"2024-10-27"_s), 9 * 60 + 15), utc(2024, 10, 27, 8, 15));
    EXPECT_EQ(berlin.date(LocalDay(u"2024-10-27"_s), 60), utc(2024, 10, 26, 23, 0));
    for (const auto& [day, minute] : {std::pair {u"2024-03-31"_s, 23 * 60 + 59}, {u"2024-10-27"_s, 12 * 60}})
        EXPECT_EQ(berlin.minuteOfDay(berlin.date(LocalDay(day), minute)), minute) << day.toStdString();

    struct Case {
        qint64 m, start, end;
        bool within;
    };
    const Case cases[] = {
        {30, 1320, 360, true},
        {400, 1320, 360, false},
        {1320, 1320, 360, true},
        {360, 1320, 360, false},
        {600, 540, 1020, true},
        {1020, 540, 1020, false},
        {539, 540, 1020, false},
        {0, 0, 0, false},
        {700, 700, 700, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minuteIsWithin(c.m, c.start, c.end), c.within) << c.m << " in " << c.start << "-" << c.end;
}

TEST(Clock, ManualClockSeparatesAwakeAndSleepingTime)
{
    ManualClock clock(utc(2024, 3, 5, 8), QTimeZone("Europe/Berlin"), 1000);
    clock.sleep(60);
    EXPECT_EQ(clock.now(), utc(2024, 3, 5, 8, 1));
    EXPECT_EQ(clock.uptime(), 1000);
    clock.advance(60);
    EXPECT_EQ(clock.now(), utc(2024, 3, 5, 8, 2));
    EXPECT_EQ(clock.uptime(), 1060);
    clock.set(utc(2024, 3, 6));
    EXPECT_EQ(clock.now(), utc(2024, 3, 6));
    EXPECT_EQ(clock.uptime(), 1060);
    EXPECT_EQ(clock.calendar().timeZone().id(), QByteArray("Europe/Berlin"));
    EXPECT_EQ(clock.calendar().firstWeekday(), Qt::Sunday);

    // Moved from several threads at once, no step is lost.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                clock.advance(1);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(clock.uptime(), 5060);
}

TEST(Clock, SystemClockReadsTheSystem)
{
    const SystemClock clock;
    const double first = clock.uptime();
    EXPECT_GT(first, 0);
    EXPECT_GE(clock.uptime(), first);
    EXPECT_LE(std::abs(clock.now().secsTo(QDateTime::currentDateTimeUtc())), 1);
    EXPECT_EQ(clock.now().timeZone(), QTimeZone::utc());
}

TEST(Clock, SystemCalendarFollowsTimeZoneChanges)
{
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const QByteArray previous = qgetenv("TZ");
    const SystemClock clock;
    qputenv("TZ", "Asia/Tokyo");
    const QByteArray first = clock.calendar().timeZone().id();
    qputenv("TZ", "America/Denver");
    const QByteArray second = clock.calendar().timeZone().id();
    // The zone is resolved once per change: asking again, and going back, both follow the setting.
    const QByteArray again = clock.calendar().timeZone().id();
    qputenv("TZ", "Asia/Tokyo");
    const QByteArray back = clock.calendar().timeZone().id();
    if (hadZone)
        qputenv("TZ", previous);
    else
        qunsetenv("TZ");
    EXPECT_EQ(first, QByteArray("Asia/Tokyo"));
    EXPECT_EQ(second, QByteArray("America/Denver"));
    EXPECT_EQ(again, QByteArray("America/Denver"));
    EXPECT_EQ(back, QByteArray("Asia/Tokyo"));
}

// Remembered stretches never change an answer: every instant, in order, backwards and around the
// changes, gets the zone's own offset, for zones with and without daylight saving.
TEST(ZoneOffsets, AgreeWithTheZoneInAnyOrder)
{
    QList<QDateTime> instants;
    for (QDateTime t(QDate(2018, 1, 1), QTime(0, 0), QTimeZone::utc()); t.date().year() < 2026;
         t = t.addSecs(7 * 3600 + 13))
        instants.append(t);
    QList<QDateTime> backwards(instants.rbegin(), instants.rend());
    for (const char* id : {"Europe/Berlin", "Australia/Lord_Howe", "America/Sao_Paulo", "UTC"}) {
        const QTimeZone zone(id);
        ASSERT_TRUE(zone.isValid()) << id;
        for (const QList<QDateTime>* order : {&instants, &backwards}) {
            ZoneOffsets offsets(zone);
            for (const QDateTime& t : *order) {
                ASSERT_EQ(offsets.offsetMs(t), qint64(zone.offsetFromUtc(t)) * 1000)
                    << id << " " << t.toString(Qt::ISODate).toStdString();
                ASSERT_EQ(offsets.localMs(t), t.toMSecsSinceEpoch() + qint64(zone.offsetFromUtc(t)) * 1000);
            }
        }
    }
    ZoneOffsets fixed(QTimeZone(3600));
    EXPECT_EQ(fixed.offsetMs(instants.first()), 3'600'000);
    EXPECT_EQ(fixed.offsetMs(instants.last()), 3'600'000);
}
