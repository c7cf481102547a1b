#include "Support/QStringPrinter.h"
#include "RecordedDays.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace reportfixture;
using namespace Qt::StringLiterals;

TEST(ReportInputsTest, SpanOfTheReport)
{
    EXPECT_EQ(inputs({}, local(5, 12)).start(), local(5, 12));
    EXPECT_EQ(inputs({}, local(5, 12)).end(), local(5, 12));
    EXPECT_EQ(inputs({march(3), march(4)}, local(5, 12)).start(), local(3, 0));
    EXPECT_EQ(inputs({march(3), march(4)}, local(5, 12)).end(), local(5, 0));
    EXPECT_EQ(inputs({march(4), march(5)}, local(5, 12)).end(), local(5, 12)) << "a range with today ends now";
    // The day the clocks spring forward has 23 hours.
    EXPECT_EQ(inputs({LocalDay(u"2024-03-10"_s)}, local(20, 0)).end(),
        QDateTime(QDate(2024, 3, 11), QTime(0, 0), QTimeZone("America/New_York")));
}

TEST(ReportInputsTest, GatherReadsEveryDayAndKeepsTheSpansRecords)
{
    RecordedDays recorded;
    recorded.work(u"s1"_s, local(4, 9), local(4, 10), 3600);
    recorded.work(u"s2"_s, local(5, 8), local(5, 9), 3600);
    recorded.front(u"org.editor"_s, u"Editor"_s, local(3, 23, 30), local(4, 0, 30));
    recorded.front(u"org.editor"_s, u"Editor"_s, local(5, 23), local(5, 23, 30));
    recorded.front(u"org.late"_s, u"Late"_s, local(6, 0), local(6, 1));
    recorded.notify(u"Mail"_s, u"second"_s, local(5, 9));
    recorded.notify(u"Mail"_s, u"first"_s, local(4, 9));
    recorded.notify(u"Mail"_s, u"too late"_s, local(6, 0));
    // Exactly at the gathering's start is in, exactly at its end (midnight after the last day) is out.
    recorded.insert(clip(ClipboardKind::text, local(4, 0), u"at start"_s));
    recorded.insert(clip(ClipboardKind::text, local(6, 0), u"at end"_s));
    recorded.insert(clip(ClipboardKind::text, local(5, 23, 59), u"later"_s));
    recorded.insert(clip(ClipboardKind::text, local(5, 12), u"earlier"_s));
    recorded.insert(shelfItem(ShelfKind::screenshot, local(3, 23, 59)));
    recorded.insert(shelfItem(ShelfKind::voice, local(5, 1), u"Memo"_s));

    const QList<LocalDay> days {march(1), march(4), march(5)};
    const ReportInputs in = recorded.gather(days, local(7, 9));
    EXPECT_EQ(in.days, days);
    EXPECT_EQ(in.userName, u"Asha"_s);
    EXPECT_EQ(in.minBreakSeconds, 300);
    EXPECT_EQ(in.sessions.size(), 3);
    EXPECT_TRUE(in.sessions.contains(march(1).key()));
    EXPECT_TRUE(in.sessions[march(1).key()].isEmpty());
    EXPECT_TRUE(in.usage[march(1).key()].isEmpty());
    EXPECT_EQ(in.sessions[march(5).key()].value(0).id, u"s2"_s);
    EXPECT_EQ(in.usage[march(5).key()].value(0).bundleId, u"org.editor"_s);

    // Gathering runs from the first day's start (the 1st) to the midnight after the last day.
    QStringList intervalApps;
    for (const AppInterval& interval : in.intervals)
        intervalApps.append(interval.bundleId);
    EXPECT_EQ(intervalApps, (QStringList {u"org.editor"_s, u"org.editor"_s}));
    QStringList titles;
    for (const NotificationRecord& n : in.notifications)
        titles.append(*n.title);
    EXPECT_EQ(titles, (QStringList {u"first"_s, u"second"_s})) << "oldest first";
    QStringList copies;
    for (const ClipboardItem& item : in.clipboard)
        copies.append(*item.text);
    EXPECT_EQ(copies, (QStringList {u"at start"_s, u"earlier"_s, u"later"_s}));
    ASSERT_EQ(in.shelf.size(), 2);
}

TEST(ReportInputsTest, TheLiveSessionStaysOnlyWhenTheRangeHoldsToday)
{
    RecordedDays recorded;
    const WorkTracker::Session live {u"live"_s, march(5).key(), local(5, 9), local(5, 10), 3600};
    EXPECT_EQ(recorded.gather({march(5)}, local(5, 10), live).current, live);
    EXPECT_EQ(recorded.gather({march(4), march(5)}, local(5, 10), live).current, live);
    EXPECT_EQ(recorded.gather({march(4)}, local(5, 10), live).current, std::nullopt);
    EXPECT_EQ(recorded.gather({}, local(5, 10), live).current, std::nullopt);
}

TEST(ReportInputsTest, TodaysGatheringRunsToMidnightWhileTheSpanEndsNow)
{
    RecordedDays recorded;
    recorded.insert(clip(ClipboardKind::text, local(5, 18), u"after the request"_s));
    const ReportInputs in = recorded.gather({march(5)}, local(5, 12));
    EXPECT_EQ(in.end(), local(5, 12));
    EXPECT_EQ(in.clipboard.size(), 1);
}

TEST(ReportInputsTest, WithoutDaysNothingIsRead)
{
    RecordedDays recorded;
    recorded.insert(clip(ClipboardKind::text, local(5, 12), u"x"_s));
    recorded.notify(u"Mail"_s, u"x"_s, local(5, 12));
    const ReportInputs in = recorded.gather({}, local(5, 12));
    EXPECT_TRUE(in.sessions.isEmpty());
    EXPECT_TRUE(in.clipboard.isEmpty());
    EXPECT_TRUE(in.notifications.isEmpty());
    EXPECT_EQ(in.start(), local(5, 12));
    EXPECT_EQ(in.end(), local(5, 12));
}

TEST(ReportInputsTest, AnUnreadableSourceIsLeftEmptyAndTheRestGathered)
{
    RecordedDays recorded;
    recorded.work(u"s1"_s, local(5, 9), local(5, 10), 3600);
    recorded.insert(clip(ClipboardKind::text, local(5, 12), u"x"_s));
    recorded.notify(u"Mail"_s, u"x"_s, local(5, 12));
    recorded.db->write([](Connection& c) {
        c.execute(u"DROP TABLE notifications"_s);
        c.execute(u"DROP TABLE app_intervals"_s);
    });
    const ReportInputs in = recorded.gather({march(5)}, local(6, 9));
    EXPECT_TRUE(in.notifications.isEmpty());
    EXPECT_TRUE(in.intervals.isEmpty());
    EXPECT_EQ(in.sessions[march(5).key()].size(), 1);
    EXPECT_EQ(in.clipboard.size(), 1);
}
