#include "Support/QStringPrinter.h"
#include "ReportFixture.h"

#include "OstrelCore/Reports/ProductivityReport.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace reportfixture;
using namespace Qt::StringLiterals;

namespace {

// The cell at row `row` (1-based) and column `column` (0-based), empty beyond the row's end.
XLSXCell at(const XLSXSheet& sheet, int row, int column)
{
    return row <= sheet.rowCount() ? sheet.row(row - 1).value(column, XLSXCell::empty()) : XLSXCell::empty();
}

QString textAt(const XLSXSheet& sheet, int row, int column)
{
    const XLSXCell cell = at(sheet, row, column);
    return cell.kind() == XLSXCell::Kind::text ? std::get<QString>(cell.value()) : u"<not text>"_s;
}

ProductivityReport::AppRow app(const QString& name, double seconds)
{
    return {name, seconds, 0.1, 1, 0, 1};
}

} // namespace

TEST(ReportSheetsTest, Titles)
{
    EXPECT_EQ(ProductivityReport::title(inputs({}, local(5, 12))), u"Tavrin report"_s);
    EXPECT_EQ(ProductivityReport::title(inputs({march(5)}, local(5, 12))), u"Tavrin report · Mar 5, 2024"_s);
    EXPECT_EQ(ProductivityReport::title(inputs({march(4), march(5)}, local(5, 12))),
        u"Tavrin report · Mar 4, 2024 – Mar 5, 2024"_s);
}

TEST(ReportSheetsTest, SummaryWithoutDaysOrApps)
{
    const ReportInputs in = inputs({}, local(5, 15, 7));
    const XLSXSheet summary = ProductivityReport::summary(in, {}, {});
    EXPECT_EQ(summary.name, u"Summary"_s);
    EXPECT_EQ(textAt(summary, 2, 0), u"Generated Mar 5, 2024, 3:07\u202FPM · Recorded privately on this computer"_s);
    EXPECT_EQ(at(summary, 5, 1), XLSXCell::duration(0, XLSXStyle::metricDuration));
    EXPECT_EQ(at(summary, 6, 1), XLSXCell::duration(0, XLSXStyle::metricDuration));
    EXPECT_EQ(at(summary, 7, 1), XLSXCell::integer(0, XLSXStyle::metricInteger));
    EXPECT_EQ(at(summary, 9, 1), XLSXCell::duration(0, XLSXStyle::metricDuration));
    EXPECT_EQ(at(summary, 17, 0), XLSXCell::text(u"No app activity recorded in this range."_s, XLSXStyle::subtitle));
    EXPECT_EQ(summary.rows.size(), 19);
    EXPECT_TRUE(textAt(summary, 19, 0).startsWith(u"Times are when you were actually at the computer"_s));
    EXPECT_EQ(summary.merges, (QStringList {u"A1:D1"_s, u"A2:D2"_s, u"A19:D19"_s}));
    EXPECT_EQ(summary.rowHeights, (QMap<int, double> {{1, 30}, {19, 34}}));
    EXPECT_FALSE(summary.showGridLines);
    EXPECT_EQ(summary.frozenRows, 0);
    EXPECT_EQ(summary.filterHeaderRow, std::nullopt);
}

TEST(ReportSheetsTest, SummaryFigures)
{
    ReportInputs in = inputs({march(3), march(4), march(5)}, local(6, 9));
    in.userName = u"Asha"_s;
    in.sessions[march(3).key()] = {session(u"a"_s, local(3, 9), local(3, 10), local(3, 10), 3600, u"away"_s),
        session(u"b"_s, local(3, 11), local(3, 11, 30), local(3, 11, 30), 1800, u"quit"_s)};
    in.sessions[march(5).key()] = {session(u"c"_s, local(5, 9), local(5, 11), local(5, 11), 7200, u"away"_s)};
    in.shelf = {shelfItem(ShelfKind::voice, local(4, 9)), shelfItem(ShelfKind::screenshot, local(4, 10))};
    in.clipboard = {clip(ClipboardKind::text, local(3, 9), u"x"_s)};
    in.notifications = {note(u"Mail"_s, local(3, 9)), note(u"Mail"_s, local(5, 9))};
    QList<ProductivityReport::AppRow> apps;
    for (int i = 0; i < 12; ++i)
        apps.append(app(u"App %1"_s.arg(i), 1000 - i));
    const XLSXSheet summary = ProductivityReport::summary(in, ProductivityReport::dayRows(in), apps);

    EXPECT_TRUE(textAt(summary, 2, 0).startsWith(u"Asha · Generated Mar 6, 2024"_s));
    EXPECT_EQ(at(summary, 5, 1), XLSXCell::duration(12600, XLSXStyle::metricDuration));
    EXPECT_EQ(at(summary, 6, 1), XLSXCell::duration(6300, XLSXStyle::metricDuration))
        << "averaged over two active days";
    EXPECT_EQ(at(summary, 7, 1), XLSXCell::integer(2, XLSXStyle::metricInteger));
    EXPECT_EQ(at(summary, 8, 1), XLSXCell::integer(1, XLSXStyle::metricInteger));
    EXPECT_EQ(at(summary, 9, 1), XLSXCell::duration(7200, XLSXStyle::metricDuration));
    EXPECT_EQ(at(summary, 10, 1), XLSXCell::integer(1, XLSXStyle::metricInteger));
    EXPECT_EQ(at(summary, 11, 1), XLSXCell::integer(1, XLSXStyle::metricInteger));
    EXPECT_EQ(at(summary, 12, 1), XLSXCell::integer(2, XLSXStyle::metricInteger));
    EXPECT_EQ(at(summary, 13, 1), XLSXCell::integer(1, XLSXStyle::metricInteger));
    EXPECT_EQ(
        summary.rows[15], ProductivityReport::header({u"App"_s, u"Time in front"_s, u"Share"_s, u"Times opened"_s}));
    EXPECT_EQ(summary.rows[16],
        (QList<XLSXCell> {XLSXCell::text(u"App 0"_s, XLSXStyle::text), XLSXCell::duration(1000, XLSXStyle::duration),
            XLSXCell::percent(0.1, XLSXStyle::percent), XLSXCell::integer(1, XLSXStyle::integer)}));
    EXPECT_EQ(textAt(summary, 26, 0), u"App 9"_s);
    EXPECT_TRUE(summary.rows[26].isEmpty());
    EXPECT_EQ(summary.rows.size(), 28) << "ten apps listed, the note on row 28";
    EXPECT_EQ(summary.merges.last(), u"A28:D28"_s);
}

TEST(ReportSheetsTest, DaysSheet)
{
    ReportInputs in = inputs({march(4), march(5)}, local(6, 9));
    in.sessions[march(5).key()] = {session(u"a"_s, local(5, 9), local(5, 10), local(5, 10), 3600, u"away"_s),
        session(u"b"_s, local(5, 10, 20), local(5, 11), local(5, 11), 2400, u"away"_s)};
    in.intervals = {interval(u"org.editor"_s, local(5, 9), local(5, 10))};
    const XLSXSheet days = ProductivityReport::daysSheet(ProductivityReport::dayRows(in), in.calendar);
    EXPECT_EQ(days.rows.size(), 3);
    EXPECT_EQ(days.rows[0].size(), 11);
    // The empty day: no times, no last break, no app.
    EXPECT_EQ(days.rows[1],
        (QList<XLSXCell> {XLSXCell::date(march(4).startDate(in.calendar), XLSXStyle::date), XLSXCell::empty(),
            XLSXCell::empty(), XLSXCell::duration(0, XLSXStyle::duration), XLSXCell::integer(0, XLSXStyle::integer),
            XLSXCell::duration(0, XLSXStyle::duration), XLSXCell::empty(), XLSXCell::empty(),
            XLSXCell::integer(0, XLSXStyle::integer), XLSXCell::integer(0, XLSXStyle::integer),
            XLSXCell::integer(0, XLSXStyle::integer)}));
    EXPECT_EQ(at(days, 3, 1), XLSXCell::time(local(5, 9), XLSXStyle::time));
    EXPECT_EQ(at(days, 3, 2), XLSXCell::time(local(5, 11), XLSXStyle::time));
    EXPECT_EQ(at(days, 3, 4), XLSXCell::integer(1, XLSXStyle::integer));
    EXPECT_EQ(at(days, 3, 6), XLSXCell::duration(1200, XLSXStyle::duration));
    EXPECT_EQ(at(days, 3, 7), XLSXCell::text(u"editor"_s, XLSXStyle::text));
    EXPECT_EQ(days.frozenRows, 1);
    EXPECT_EQ(days.filterHeaderRow, 1);
    EXPECT_EQ(days.widths.size(), 11);
}

TEST(ReportSheetsTest, HoursSheetRoundsMinutesAndSpansTheHeatMap)
{
    ReportInputs in = inputs({march(5)}, local(6, 9));
    in.sessions[march(5).key()] = {session(u"a"_s, local(5, 1), local(5, 1, 1, 29), local(5, 1, 1, 29), 89, u"away"_s),
        session(u"b"_s, local(5, 2), local(5, 2, 1, 30), local(5, 2, 1, 30), 90, u"away"_s),
        session(u"c"_s, local(5, 3), local(5, 3, 0, 29), local(5, 3, 0, 29), 29, u"away"_s)};
    const XLSXSheet hours = ProductivityReport::hoursSheet(ProductivityReport::dayRows(in), in.calendar);
    ASSERT_EQ(hours.rows[0].size(), 26);
    EXPECT_EQ(textAt(hours, 1, 0), u"Minutes active by hour"_s);
    EXPECT_EQ(textAt(hours, 1, 1), u"12a"_s);
    EXPECT_EQ(textAt(hours, 1, 12), u"11a"_s);
    EXPECT_EQ(textAt(hours, 1, 13), u"12p"_s);
    EXPECT_EQ(textAt(hours, 1, 24), u"11p"_s);
    EXPECT_EQ(textAt(hours, 1, 25), u"Total"_s);
    EXPECT_EQ(at(hours, 2, 2), XLSXCell::number(1, XLSXStyle::heat)) << "89 seconds";
    EXPECT_EQ(at(hours, 2, 3), XLSXCell::number(2, XLSXStyle::heat)) << "90 seconds";
    EXPECT_EQ(at(hours, 2, 4), XLSXCell::number(0, XLSXStyle::heat)) << "29 seconds";
    EXPECT_EQ(hours.heatMaps, QStringList {u"B2:Y2"_s});
    EXPECT_EQ(ProductivityReport::hoursSheet({}, in.calendar).heatMaps, QStringList {u"B2:Y2"_s});
    EXPECT_EQ(hours.widths.size(), 26);
    EXPECT_EQ(hours.filterHeaderRow, std::nullopt);
}

TEST(ReportSheetsTest, TimelineLeavesOutIntervalsUnderASecond)
{
    ReportInputs in = inputs({march(5)}, local(6, 9));
    in.intervals = {interval(u"org.late"_s, local(5, 10), local(5, 10, 5)),
        interval(u"org.blip"_s, local(5, 9), local(5, 9).addMSecs(500)),
        interval(u"org.second"_s, local(5, 9, 30), local(5, 9, 30, 1))};
    const XLSXSheet timeline = ProductivityReport::timelineSheet(in);
    ASSERT_EQ(timeline.rowCount(), 3);
    EXPECT_EQ(textAt(timeline, 2, 4), u"second"_s);
    EXPECT_EQ(at(timeline, 2, 3), XLSXCell::duration(1, XLSXStyle::duration));
    EXPECT_EQ(textAt(timeline, 3, 4), u"late"_s);
    EXPECT_EQ(at(timeline, 3, 0), XLSXCell::date(local(5, 10), XLSXStyle::date));
}

TEST(ReportSheetsTest, WorkSessions)
{
    ReportInputs in = inputs({march(4), march(5)}, local(5, 15));
    in.sessions[march(4).key()]
        = {session(u"late"_s, local(4, 22), local(4, 23, 59), local(4, 23, 59), 3600, u"away"_s)};
    in.sessions[march(5).key()]
        = {session(u"second"_s, local(5, 9, 50), local(5, 11), local(5, 11), 4000, u"lid closed"_s),
            session(u"first"_s, local(5, 9), local(5, 9, 30), local(5, 9, 30), 1800, u"sleep"_s),
            session(u"open"_s, local(5, 12), local(5, 12, 30), std::nullopt, 1800, std::nullopt)};
    in.current = WorkTracker::Session {u"live"_s, march(5).key(), local(5, 14), local(5, 14, 45), 2700.4};
    const XLSXSheet sessions = ProductivityReport::sessionsSheet(in);
    ASSERT_EQ(sessions.rows.size(), 6);
    const auto row = [&](int r) { return sessions.rows[r - 1]; };
    EXPECT_EQ(row(2)[4], XLSXCell::empty());
    EXPECT_EQ(row(2)[5], XLSXCell::text(u"Stepped away"_s, XLSXStyle::text));
    // The day's first session starts without a break before it, even a minute after midnight.
    EXPECT_EQ(row(3)[1], XLSXCell::time(local(5, 9), XLSXStyle::time));
    EXPECT_EQ(row(3)[4], XLSXCell::empty());
    EXPECT_EQ(row(3)[5], XLSXCell::text(u"Computer slept"_s, XLSXStyle::text));
    EXPECT_EQ(row(4)[4], XLSXCell::duration(1200, XLSXStyle::duration));
    EXPECT_EQ(row(4)[5], XLSXCell::text(u"lid closed"_s, XLSXStyle::text));
    EXPECT_EQ(row(5)[2], XLSXCell::time(local(5, 12, 30), XLSXStyle::time)) << "no end: its last activity";
    EXPECT_EQ(row(5)[5], XLSXCell::text(QString(), XLSXStyle::text));
    EXPECT_EQ(row(6),
        (QList<XLSXCell> {XLSXCell::date(local(5, 14), XLSXStyle::date), XLSXCell::time(local(5, 14), XLSXStyle::time),
            XLSXCell::time(local(5, 14, 45), XLSXStyle::time), XLSXCell::duration(2700, XLSXStyle::duration),
            XLSXCell::duration(5400, XLSXStyle::duration), XLSXCell::text(u"Still working"_s, XLSXStyle::text)}));

    // Once stored, the live session is not listed twice, and its stored row reads "Still working".
    in.sessions[march(5).key()].append(
        session(u"live"_s, local(5, 14), local(5, 14, 40), std::nullopt, 2400, std::nullopt));
    const XLSXSheet stored = ProductivityReport::sessionsSheet(in);
    ASSERT_EQ(stored.rows.size(), 6);
    EXPECT_EQ(at(stored, 6, 5), XLSXCell::text(u"Still working"_s, XLSXStyle::text));
    EXPECT_EQ(at(stored, 6, 3), XLSXCell::duration(2400, XLSXStyle::duration));
}

TEST(ReportSheetsTest, NotificationsClipboardAndShelf)
{
    ReportInputs in = inputs({march(5)}, local(6, 9));
    in.notifications = {note(u"Mail"_s, local(5, 9)), note(u"Chat"_s, local(5, 10), u"Anna"_s, u"Team"_s, u"Hi"_s)};
    in.clipboard = {clip(ClipboardKind::image, local(5, 9), std::nullopt, 2048, u"Firefox"_s),
        clip(ClipboardKind::file, local(5, 10), u"/home/a/x.txt\n\n/home/a/y z.txt\n"_s),
        clip(ClipboardKind::link, local(5, 11), u"https://example.org"_s), clip(ClipboardKind::text, local(5, 12))};
    in.shelf = {shelfItem(ShelfKind::voice, local(5, 9), u"Memo.m4a"_s, u"/shelf/Memo.m4a"_s),
        shelfItem(ShelfKind::recording, local(5, 10))};

    const XLSXSheet notifications = ProductivityReport::notificationsSheet(in);
    EXPECT_EQ(notifications.rows[1].mid(2),
        (QList<XLSXCell> {XLSXCell::text(u"Mail"_s, XLSXStyle::text), XLSXCell::text({}, XLSXStyle::wrapped),
            XLSXCell::text({}, XLSXStyle::wrapped), XLSXCell::text({}, XLSXStyle::wrapped)}));
    EXPECT_EQ(textAt(notifications, 3, 5), u"Hi"_s);

    const XLSXSheet clipboard = ProductivityReport::clipboardSheet(in);
    EXPECT_EQ(textAt(clipboard, 2, 2), u"Firefox"_s);
    EXPECT_EQ(textAt(clipboard, 2, 3), u"Image"_s);
    EXPECT_EQ(textAt(clipboard, 2, 4), u"Image (2 KB)"_s);
    EXPECT_EQ(textAt(clipboard, 3, 3), u"File"_s);
    EXPECT_EQ(textAt(clipboard, 3, 4), u"/home/a/x.txt\n/home/a/y z.txt"_s);
    EXPECT_EQ(textAt(clipboard, 4, 3), u"Link"_s);
    EXPECT_EQ(textAt(clipboard, 4, 4), u"https://example.org"_s);
    EXPECT_EQ(at(clipboard, 5, 2), XLSXCell::text({}, XLSXStyle::text));
    EXPECT_EQ(at(clipboard, 5, 4), XLSXCell::text({}, XLSXStyle::wrapped));

    const XLSXSheet shelf = ProductivityReport::shelfSheet(in);
    EXPECT_EQ(textAt(shelf, 2, 2), u"Voice note"_s);
    EXPECT_EQ(at(shelf, 2, 4), XLSXCell::text(u"/shelf/Memo.m4a"_s, XLSXStyle::wrapped));
    EXPECT_EQ(textAt(shelf, 3, 2), u"Screen recording"_s);
}

TEST(ReportSheetsTest, NineSheetsInOrderAndEmptyListsKeepTheirHeaders)
{
    const QList<XLSXSheet> sheets = ProductivityReport::sheets(inputs({}, local(6, 9)));
    QStringList names;
    for (const XLSXSheet& sheet : sheets)
        names.append(sheet.name);
    EXPECT_EQ(names,
        (QStringList {u"Summary"_s, u"Days"_s, u"Hours"_s, u"Apps"_s, u"Timeline"_s, u"Work sessions"_s,
            u"Notifications"_s, u"Clipboard"_s, u"Shelf"_s}));
    for (const XLSXSheet& sheet : sheets.mid(1)) {
        EXPECT_EQ(sheet.rowCount(), 1) << sheet.name.toStdString();
        EXPECT_EQ(sheet.frozenRows, 1) << sheet.name.toStdString();
        EXPECT_EQ(sheet.rows[0].size(), sheet.widths.size()) << sheet.name.toStdString();
        for (const XLSXCell& cell : sheet.rows[0])
            EXPECT_EQ(cell.style(), XLSXStyle::header);
    }
    for (const XLSXSheet& sheet : sheets.mid(4))
        EXPECT_EQ(sheet.filterHeaderRow, 1) << sheet.name.toStdString();
}
