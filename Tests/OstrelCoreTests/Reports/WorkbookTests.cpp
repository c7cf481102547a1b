#include "Support/QStringPrinter.h"
#include "Peers.h"
#include "RecordedDays.h"

#include "OstrelCore/Reports/ProductivityReport.h"
#include "OstrelCore/Reports/ReportRange.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace reportfixture;
using namespace Qt::StringLiterals;

namespace {

QJsonObject cell(const QJsonObject& sheet, const char* ref)
{
    return sheet[u"cells"_s].toObject()[QLatin1String(ref)].toObject();
}

QStringList row(const QJsonObject& sheet, int r, int columns)
{
    QStringList values;
    for (int c = 0; c < columns; ++c) {
        const QString ref = QChar(u'A' + c) + QString::number(r);
        values.append(sheet[u"cells"_s].toObject()[ref].toObject()[u"v"_s].toVariant().toString());
    }
    return values;
}

// One recorded day: two sessions with a break, three applications, captures of every kind and a
// live session that has not been stored yet.
class WorkbookTest : public testing::Test {
protected:
    void SetUp() override
    {
        recorded.work(u"morning"_s, local(5, 9), local(5, 11), 7200);
        recorded.work(u"midday"_s, local(5, 11, 30), local(5, 12, 15), 2700, WorkTracker::EndReason::locked);
        recorded.front(u"org.editor"_s, u"Editor"_s, local(5, 9), local(5, 10, 30));
        recorded.front(u"org.browser"_s, u"Browser & <Web>"_s, local(5, 10, 30), local(5, 11));
        recorded.front(u"org.chat"_s, u"Chat"_s, local(5, 11, 30), local(5, 12, 15));
        recorded.activity.recordLaunch(u"org.music"_s, u"Music"_s, std::nullopt, march(5), local(5, 9));
        recorded.notify(u"Mail"_s, u"Invoice \"March\""_s, local(5, 9, 45), u"Total: 12 €\ndue soon"_s);
        recorded.insert(clip(ClipboardKind::text, local(5, 10), u"tab\there\u0001"_s, 10, u"Editor"_s));
        recorded.insert(clip(ClipboardKind::image, local(5, 10, 5), std::nullopt, 1234567, u"Browser"_s));
        recorded.insert(shelfItem(ShelfKind::screenshot, local(5, 10, 10), u"Shot.png"_s, u"/home/a/Shot.png"_s));
        recorded.insert(shelfItem(ShelfKind::voice, local(5, 10, 20), u"Memo.m4a"_s, u"/home/a/Memo.m4a"_s));
        const WorkTracker::Session live {u"live"_s, march(5).key(), local(5, 14), local(5, 14, 30), 1800};
        const QList<LocalDay> days = ReportRange::today().days(march(5), calendar());
        inputs = recorded.gather(days, local(5, 14, 30), live);
        path = recorded.dir.filePath(ReportRange::today().fileName(march(5), calendar()));
        peers::writeFile(path, ProductivityReport::workbook(inputs));
    }

    RecordedDays recorded;
    ReportInputs inputs = reportfixture::inputs({}, QDateTime());
    QString path;
};

} // namespace

TEST_F(WorkbookTest, EveryPartIsWellFormed)
{
    EXPECT_TRUE(path.endsWith(u"Tavrin Report 2024-03-05.xlsx"_s));
    EXPECT_EQ(peers::malformedParts(path), QString());
    const peers::Result tested = peers::run(u"unzip"_s, {u"-t"_s, path});
    EXPECT_EQ(tested.exitCode, 0) << tested.output.toStdString();
}

TEST_F(WorkbookTest, OpenpyxlReadsTheNineSheets)
{
    const QJsonObject book = peers::python(u"read_workbook.py"_s, path).object();
    EXPECT_EQ(book[u"title"_s].toString(), u"Tavrin report · Mar 5, 2024"_s);
    EXPECT_EQ(book[u"active"_s].toString(), u"Summary"_s);
    const QJsonArray sheets = book[u"sheets"_s].toArray();
    QStringList names;
    for (const QJsonValue& sheet : sheets)
        names.append(sheet.toObject()[u"title"_s].toString());
    ASSERT_EQ(names,
        (QStringList {u"Summary"_s, u"Days"_s, u"Hours"_s, u"Apps"_s, u"Timeline"_s, u"Work sessions"_s,
            u"Notifications"_s, u"Clipboard"_s, u"Shelf"_s}));
    const auto sheet = [&](int i) { return sheets[i].toObject(); };

    // Summary: title, merges, hidden grid lines; 2:45 of stored work plus the live half hour.
    const QJsonObject summary = sheet(0);
    EXPECT_EQ(cell(summary, "A1")[u"v"_s].toString(), u"Tavrin report · Mar 5, 2024"_s);
    EXPECT_TRUE(cell(summary, "A2")[u"v"_s].toString().startsWith(u"Asha · Generated Mar 5, 2024, 2:30"_s));
    EXPECT_EQ(summary[u"merges"_s].toArray(), (QJsonArray {u"A1:D1"_s, u"A22:D22"_s, u"A2:D2"_s}));
    EXPECT_FALSE(summary[u"gridLines"_s].toBool());
    EXPECT_EQ(summary[u"freeze"_s], QJsonValue());
    EXPECT_EQ(cell(summary, "B5")[u"v"_s].toDouble(), 3 * 3600 + 15 * 60);
    EXPECT_EQ(cell(summary, "B5")[u"f"_s].toString(), u"[h]:mm"_s);
    EXPECT_EQ(cell(summary, "B10")[u"v"_s].toInt(), 1);
    EXPECT_EQ(cell(summary, "B13")[u"v"_s].toInt(), 1);
    EXPECT_EQ(row(summary, 16, 4), (QStringList {u"App"_s, u"Time in front"_s, u"Share"_s, u"Times opened"_s}));
    EXPECT_EQ(cell(summary, "A17")[u"v"_s].toString(), u"Editor"_s);
    EXPECT_EQ(cell(summary, "A19")[u"v"_s].toString(), u"Browser & <Web>"_s);
    EXPECT_EQ(cell(summary, "A20")[u"v"_s].toString(), u"Music"_s) << "launched, never in front";
    EXPECT_EQ(cell(summary, "C17")[u"f"_s].toString(), u"0%"_s);

    const QJsonObject days = sheet(1);
    EXPECT_EQ(days[u"freeze"_s].toString(), u"A2"_s);
    EXPECT_EQ(days[u"filter"_s].toString(), u"A1:K2"_s);
    EXPECT_EQ(cell(days, "A2")[u"v"_s].toString(), u"2024-03-05T00:00:00"_s);
    EXPECT_EQ(cell(days, "B2")[u"v"_s].toString(), u"09:00:00"_s);
    EXPECT_EQ(cell(days, "C2")[u"v"_s].toString(), u"14:30:00"_s);
    EXPECT_EQ(cell(days, "E2")[u"v"_s].toInt(), 2);
    EXPECT_EQ(cell(days, "H2")[u"v"_s].toString(), u"Editor"_s);

    const QJsonObject hours = sheet(2);
    EXPECT_EQ(hours[u"colorScales"_s].toArray(), QJsonArray {u"B2:Y2"_s});
    EXPECT_EQ(hours[u"filter"_s], QJsonValue());
    EXPECT_EQ(cell(hours, "K2")[u"v"_s].toInt(), 60) << "9 to 10 in front";
    EXPECT_EQ(cell(hours, "M2")[u"v"_s].toInt(), 30) << "11:30 to 12:00";
    EXPECT_EQ(cell(hours, "N2")[u"v"_s].toInt(), 15) << "12:00 to 12:15";

    // Every list sheet names its columns in its first row.
    const struct {
        int sheet;
        QStringList header;
    } headers[] = {
        {1,
            {u"Date"_s, u"Started"_s, u"Last active"_s, u"Worked"_s, u"Breaks"_s, u"Longest stretch"_s, u"Last break"_s,
                u"Most used app"_s, u"Screenshots"_s, u"Copies"_s, u"Notifications"_s}},
        {3, {u"App"_s, u"Time in front"_s, u"Share of time"_s, u"Times opened"_s, u"Launches"_s, u"Days used"_s}},
        {4, {u"Date"_s, u"From"_s, u"To"_s, u"Duration"_s, u"App"_s}},
        {5, {u"Date"_s, u"Started"_s, u"Ended"_s, u"Active time"_s, u"Break before"_s, u"Ended because"_s}},
        {6, {u"Date"_s, u"Time"_s, u"App"_s, u"Title"_s, u"Subtitle"_s, u"Text"_s}},
        {7, {u"Date"_s, u"Time"_s, u"Copied from"_s, u"Type"_s, u"Content"_s}},
        {8, {u"Date"_s, u"Time"_s, u"Kind"_s, u"Name"_s, u"Location"_s}},
    };
    for (const auto& h : headers)
        EXPECT_EQ(row(sheet(h.sheet), 1, int(h.header.size()) + 1), h.header + QStringList {QString()})
            << names[h.sheet].toStdString();

    const QJsonObject apps = sheet(3);
    EXPECT_EQ(cell(apps, "E5")[u"v"_s].toInt(), 1);

    const QJsonObject timeline = sheet(4);
    EXPECT_EQ(timeline[u"maxRow"_s].toInt(), 4);
    EXPECT_EQ(cell(timeline, "E3")[u"v"_s].toString(), u"Browser & <Web>"_s);

    const QJsonObject sessions = sheet(5);
    EXPECT_EQ(row(sessions, 4, 6).last(), u"Still working"_s);
    EXPECT_EQ(cell(sessions, "E3")[u"v"_s].toDouble(), 1800);
    EXPECT_EQ(cell(sessions, "F3")[u"v"_s].toString(), u"Screen locked"_s);

    const QJsonObject notifications = sheet(6);
    EXPECT_EQ(cell(notifications, "D2")[u"v"_s].toString(), u"Invoice \"March\""_s);
    EXPECT_EQ(cell(notifications, "F2")[u"v"_s].toString(), u"Total: 12 €\ndue soon"_s);

    const QJsonObject clipboard = sheet(7);
    EXPECT_EQ(cell(clipboard, "E2")[u"v"_s].toString(), u"tab\there"_s) << "the control character is dropped";
    EXPECT_EQ(cell(clipboard, "E3")[u"v"_s].toString(), u"Image (1.2 MB)"_s);

    const QJsonObject shelf = sheet(8);
    EXPECT_EQ(row(shelf, 3, 5).mid(2), (QStringList {u"Voice note"_s, u"Memo.m4a"_s, u"/home/a/Memo.m4a"_s}));
    EXPECT_EQ(shelf[u"tabColor"_s].toString(), u"FFE9B949"_s);
}
