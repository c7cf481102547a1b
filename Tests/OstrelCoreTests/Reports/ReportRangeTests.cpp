#include "Support/QStringPrinter.h"

#include "OstrelCore/Reports/ReportRange.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const Calendar utc = Calendar::gregorian(QTimeZone::utc());
const LocalDay today(u"2024-03-12"_s);

QStringList keys(const QList<LocalDay>& days)
{
    QStringList list;
    for (const LocalDay& day : days)
        list.append(day.key());
    return list;
}

LocalDay day(const char* key)
{
    return LocalDay(QString::fromLatin1(key));
}

} // namespace

TEST(ReportRangeTest, DaysAndFileNames)
{
    const struct {
        ReportRange range;
        QStringList days;
        const char* fileName;
    } cases[] = {
        {ReportRange::today(), {u"2024-03-12"_s}, "Tavrin Report 2024-03-12.xlsx"},
        {ReportRange::yesterday(), {u"2024-03-11"_s}, "Tavrin Report 2024-03-11.xlsx"},
        {ReportRange::lastSevenDays(),
            {u"2024-03-06"_s, u"2024-03-07"_s, u"2024-03-08"_s, u"2024-03-09"_s, u"2024-03-10"_s, u"2024-03-11"_s,
                u"2024-03-12"_s},
            "Tavrin Report 2024-03-06 to 2024-03-12.xlsx"},
        {ReportRange::custom(day("2024-03-01"), day("2024-03-03")), {u"2024-03-01"_s, u"2024-03-02"_s, u"2024-03-03"_s},
            "Tavrin Report 2024-03-01 to 2024-03-03.xlsx"},
        {ReportRange::custom(day("2024-03-03"), day("2024-03-01")), {u"2024-03-01"_s, u"2024-03-02"_s, u"2024-03-03"_s},
            "Tavrin Report 2024-03-01 to 2024-03-03.xlsx"},
        {ReportRange::custom(day("2024-03-11"), day("2024-04-30")), {u"2024-03-11"_s, u"2024-03-12"_s},
            "Tavrin Report 2024-03-11 to 2024-03-12.xlsx"},
        {ReportRange::custom(day("2024-03-05"), day("2024-03-05")), {u"2024-03-05"_s}, "Tavrin Report 2024-03-05.xlsx"},
        {ReportRange::custom(day("2024-03-13"), day("2024-03-20")), {}, "Tavrin Report.xlsx"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keys(c.range.days(today, utc)), c.days) << c.fileName;
        EXPECT_EQ(c.range.fileName(today, utc), QString::fromLatin1(c.fileName));
    }
}

TEST(ReportRangeTest, ALongSpanKeepsItsFirstFourHundredDays)
{
    const ReportRange range = ReportRange::custom(day("2022-11-01"), day("2024-03-12"));
    const QList<LocalDay> days = range.days(today, utc);
    ASSERT_EQ(days.size(), 400);
    EXPECT_EQ(days.first().key(), u"2022-11-01"_s);
    EXPECT_EQ(days.last().key(), u"2023-12-05"_s);
    EXPECT_EQ(range.fileName(today, utc), u"Tavrin Report 2022-11-01 to 2023-12-05.xlsx"_s);
}

TEST(ReportRangeTest, SevenDaysAcrossADaylightSavingChange)
{
    for (const char* zone : {"America/New_York", "Europe/Berlin", "Australia/Lord_Howe"}) {
        const Calendar calendar = Calendar::gregorian(QTimeZone(zone));
        for (const LocalDay& end : {day("2024-03-12"), day("2024-11-05"), day("2024-04-09"), day("2024-10-08")}) {
            const QList<LocalDay> days = ReportRange::lastSevenDays().days(end, calendar);
            ASSERT_EQ(days.size(), 7) << zone;
            EXPECT_EQ(days.last(), end);
            for (qsizetype i = 1; i < days.size(); ++i) {
                EXPECT_EQ(days[i - 1].startDate(calendar).date().addDays(1), days[i].startDate(calendar).date())
                    << zone << " " << days[i].key().toStdString();
            }
        }
    }
}

TEST(ReportRangeTest, EqualityAndHashing)
{
    EXPECT_EQ(ReportRange::custom(day("2024-01-01"), day("2024-01-02")),
        ReportRange::custom(day("2024-01-01"), day("2024-01-02")));
    EXPECT_NE(ReportRange::custom(day("2024-01-01"), day("2024-01-02")),
        ReportRange::custom(day("2024-01-02"), day("2024-01-01")));
    EXPECT_NE(ReportRange::today(), ReportRange::yesterday());
    const QSet<ReportRange> set {ReportRange::today(), ReportRange::today(), ReportRange::lastSevenDays(),
        ReportRange::custom(day("2024-01-01"), day("2024-01-02"))};
    EXPECT_EQ(set.size(), 3);
}
