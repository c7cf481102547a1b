#include "Support/QStringPrinter.h"
#include "ReportFixture.h"

#include "OstrelCore/Reports/ProductivityReport.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace reportfixture;
using namespace Qt::StringLiterals;

namespace {

QStringList names(const QList<ProductivityReport::AppRow>& rows)
{
    QStringList list;
    for (const auto& row : rows)
        list.append(row.name);
    return list;
}

} // namespace

TEST(ReportRowsTest, TheLiveSessionCountsOnlyForItsOwnDay)
{
    ReportInputs in = inputs({march(4), march(5)}, local(5, 12));
    in.current = WorkTracker::Session {u"live"_s, march(5).key(), local(5, 9), local(5, 11), 7200};
    const auto rows = ProductivityReport::dayRows(in);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].stats.totalActiveSeconds, 0);
    EXPECT_EQ(rows[0].lastActive, std::nullopt);
    EXPECT_EQ(rows[1].stats.totalActiveSeconds, 7200);
    EXPECT_EQ(rows[1].stats.firstStart, local(5, 9));
    EXPECT_EQ(rows[1].lastActive, local(5, 11));
}

TEST(ReportRowsTest, CountsBelongToTheDayTheyHappenedOn)
{
    ReportInputs in = inputs({march(4), march(5)}, local(6, 0));
    in.shelf = {shelfItem(ShelfKind::screenshot, local(4, 10)), shelfItem(ShelfKind::recording, local(4, 11)),
        shelfItem(ShelfKind::file, local(4, 12)), shelfItem(ShelfKind::voice, local(4, 13)),
        shelfItem(ShelfKind::screenshot, local(5, 0))};
    in.clipboard = {clip(ClipboardKind::image, local(4, 23, 59, 59)), clip(ClipboardKind::text, local(5, 0))};
    in.notifications = {note(u"Mail"_s, local(4, 0)), note(u"Mail"_s, local(4, 8))};
    const auto rows = ProductivityReport::dayRows(in);
    EXPECT_EQ(rows[0].screenshots, 2) << "screenshots and screen recordings, not files or voice notes";
    EXPECT_EQ(rows[1].screenshots, 1);
    EXPECT_EQ(rows[0].copies, 1);
    EXPECT_EQ(rows[1].copies, 1);
    EXPECT_EQ(rows[0].notifications, 2);
    EXPECT_EQ(rows[1].notifications, 0);
}

TEST(ReportRowsTest, TheTopAppAndAppTimeComeFromIntervalsEachOnTheDayItWasStoredUnder)
{
    ReportInputs in = inputs({march(4), march(5)}, local(6, 0));
    in.intervals = {interval(u"org.editor"_s, local(4, 9), local(4, 9, 45)),
        interval(u"org.browser"_s, local(4, 9, 10), local(4, 10, 30)),
        interval(u"org.editor"_s, local(4, 23, 30), local(5, 0, 30))};
    const auto rows = ProductivityReport::dayRows(in);
    ASSERT_TRUE(rows[0].topApp);
    EXPECT_EQ(rows[0].topApp->bundleId, u"org.browser"_s);
    EXPECT_EQ(rows[1].topApp->bundleId, u"org.editor"_s);

    // The split interval is used on one day only: the day it was stored under.
    const auto apps = ProductivityReport::appRows(in);
    ASSERT_EQ(names(apps), (QStringList {u"editor"_s, u"browser"_s}));
    EXPECT_EQ(apps[0].daysUsed, 1);
    EXPECT_DOUBLE_EQ(apps[0].seconds, 45 * 60 + 3600);
    EXPECT_DOUBLE_EQ(apps[0].share, (45 * 60 + 3600.0) / (45 * 60 + 3600 + 80 * 60));
}

// The hours add up to the day's total beside them, also when much of the work was in no named
// application and the intervals cover only part of it.
TEST(ReportRowsTest, HoursSpreadEachSessionsWorkOverItsSpanAndAddUpToTheDaysTotal)
{
    ReportInputs in = inputs({march(4), march(5)}, local(5, 11, 20));
    in.sessions[march(4).key()]
        = {session(u"a"_s, local(4, 9, 30), local(4, 10, 30), local(4, 10, 30), 3600, u"away"_s),
            // Resumed after a short absence that earned nothing: two hours of span, one of work.
            session(u"b"_s, local(4, 13), local(4, 15), local(4, 15), 3600, u"away"_s),
            session(u"c"_s, local(4, 16, 10), local(4, 16, 10), local(4, 16, 10), 5, u"quit"_s)};
    in.sessions[march(5).key()] = {session(u"live"_s, local(5, 11), local(5, 11, 5), std::nullopt, 300, {})};
    in.current = WorkTracker::Session {u"live"_s, march(5).key(), local(5, 11), local(5, 11, 20), 1199.5};
    in.intervals = {interval(u"org.editor"_s, local(4, 9, 30), local(4, 9, 45))};
    const auto rows = ProductivityReport::dayRows(in);

    QList<double> first(24, 0.0);
    first[9] = first[10] = 1800;
    first[13] = first[14] = 1800;
    first[16] = 5; // no span: where it starts
    EXPECT_EQ(rows[0].hourlySeconds, first);
    QList<double> second(24, 0.0);
    second[11] = 1200;
    EXPECT_EQ(rows[1].hourlySeconds, second) << "the live session in place of its stored row, rounded";
    for (const auto& row : rows) {
        double sum = 0;
        for (const double seconds : row.hourlySeconds)
            sum += seconds;
        EXPECT_EQ(sum, double(row.stats.totalActiveSeconds)) << row.day.key().toStdString();
    }
}

TEST(ReportRowsTest, AnEmptyDayHasZerosAndNothingElse)
{
    const auto rows = ProductivityReport::dayRows(inputs({march(4)}, local(6, 0)));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].hourlySeconds, QList<double>(24, 0.0));
    EXPECT_EQ(rows[0].topApp, std::nullopt);
    EXPECT_EQ(rows[0].lastActive, std::nullopt);
    EXPECT_EQ(rows[0].stats.breaks, 0);
    EXPECT_TRUE(ProductivityReport::dayRows(inputs({}, local(6, 0))).isEmpty());
}

TEST(ReportRowsTest, AppRowsOrderAndTallies)
{
    ReportInputs in = inputs({march(4), march(5)}, local(6, 0));
    in.intervals
        = {interval(u"org.a"_s, local(4, 9), local(4, 10)), interval(u"org.b"_s, local(4, 10), local(4, 10, 59)),
            interval(u"org.c"_s, local(5, 9), local(5, 9, 30)), interval(u"org.b"_s, local(5, 10), local(5, 10, 1))};
    in.usage[march(4).key()]
        = {usage(march(4), u"org.a"_s, 2, 1), usage(march(4), u"org.b"_s, 5, 0), usage(march(4), u"org.quiet"_s, 0, 1)};
    in.usage[march(5).key()] = {usage(march(5), u"org.a"_s, 1, 0), usage(march(5), u"org.launched"_s, 3, 2),
        usage(march(5), u"org.quiet"_s, 0, 0)};
    const auto apps = ProductivityReport::appRows(in);
    // a and b have the same time and more opens wins; the apps without time come last, by opens.
    ASSERT_EQ(names(apps), (QStringList {u"b"_s, u"a"_s, u"c"_s, u"launched"_s, u"quiet"_s}));
    EXPECT_EQ(apps[0], (ProductivityReport::AppRow {u"b"_s, 3600, 3600.0 / (3600 + 3600 + 1800), 5, 0, 2}));
    EXPECT_EQ(apps[1].opens, 3);
    EXPECT_EQ(apps[1].launches, 1);
    EXPECT_EQ(apps[1].daysUsed, 1) << "days with foreground intervals, not days with usage rows";
    EXPECT_EQ(apps[2].opens, 0) << "no usage row";
    EXPECT_EQ(apps[3], (ProductivityReport::AppRow {u"launched"_s, 0, 0, 3, 2, 1}));
    EXPECT_EQ(apps[4], (ProductivityReport::AppRow {u"quiet"_s, 0, 0, 0, 1, 2}));
}

TEST(ReportRowsTest, WithoutForegroundTimeEveryShareIsZero)
{
    ReportInputs in = inputs({march(4)}, local(6, 0));
    in.usage[march(4).key()] = {usage(march(4), u"org.a"_s, 1, 1)};
    const auto apps = ProductivityReport::appRows(in);
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps[0].share, 0);
    EXPECT_EQ(apps[0].seconds, 0);
}

TEST(ReportRowsTest, TheAppSpanEndsAtTheRequest)
{
    // Today's report ends now: an interval that the tick already stretched past now counts up to now.
    ReportInputs in = inputs({march(5)}, local(5, 10));
    in.intervals = {interval(u"org.a"_s, local(5, 9), local(5, 10, 30))};
    EXPECT_EQ(in.end(), local(5, 10));
    EXPECT_DOUBLE_EQ(ProductivityReport::appRows(in).value(0).seconds, 3600);
}
