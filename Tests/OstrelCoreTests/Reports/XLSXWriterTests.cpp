#include "Support/QStringPrinter.h"
#include "Peers.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Reports/XLSXWriter.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

const QTimeZone utcPlusOne(3600);
const QDateTime noonUTC(QDate(2024, 1, 1), QTime(12, 0), QTimeZone::utc());

std::string text(const QByteArray& bytes)
{
    return bytes.toStdString();
}

XLSXSheet sheetNamed(const QString& name)
{
    XLSXSheet sheet;
    sheet.name = name;
    sheet.tabColor = u"123456"_s;
    return sheet;
}

QList<XLSXCell> headerCells(int count)
{
    QList<XLSXCell> cells;
    for (int i = 0; i < count; ++i)
        cells.append(XLSXCell::text(u"H%1"_s.arg(i), XLSXStyle::header));
    return cells;
}

} // namespace

TEST(XLSXWriterTest, ColumnNames)
{
    const std::pair<qsizetype, const char*> cases[]
        = {{0, "A"}, {25, "Z"}, {26, "AA"}, {27, "AB"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {-4, "A"}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(XLSXWriter::columnName(index), QLatin1String(name)) << index;
}

TEST(XLSXWriterTest, DecimalsAreShortestRoundTripWithAPoint)
{
    const std::pair<double, const char*> cases[]
        = {{14, "14.0"}, {0, "0.0"}, {0.0625, "0.0625"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {4.6, "4.6"},
            {45292.541666666664, "45292.541666666664"}, {1e20, "1e+20"}, {123456789012345.0, "123456789012345.0"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(XLSXWriter::decimal(value), QByteArray(expected)) << expected;
    for (const double value : {1.0 / 3, 1e-9, 2.0 / 86400, 6.02214076e23, -1e-300}) {
        const QByteArray written = XLSXWriter::decimal(value);
        EXPECT_EQ(written.toDouble(), value) << written.toStdString();
        EXPECT_FALSE(written.contains(',')) << written.toStdString();
    }
}

TEST(XLSXWriterTest, EscapingDropsForbiddenCharactersAndEscapesMarkup)
{
    EXPECT_EQ(XLSXWriter::escape(u"R&D <\"x\"> 'y'"), "R&amp;D &lt;&quot;x&quot;&gt; 'y'");
    const QString controls = u"a\u0000b\u000Cc\td\ne\rf\u001Fg"_s + QChar(0xFFFE) + QChar(0xFFFF) + u"h😀é€"_s;
    EXPECT_EQ(XLSXWriter::escape(controls),
        u"ab"
        "c\td\ne&#13;fgh😀é€"_s.toUtf8());
    // Half a surrogate pair is no character: it reads back as the replacement character.
    EXPECT_EQ(XLSXWriter::escape(u"x"_s + QChar(0xD83D) + u"y"_s + QChar(0xDE00)), u"x\uFFFDy\uFFFD"_s.toUtf8());
}

TEST(XLSXWriterTest, CellsByKind)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        XLSXCell cell;
        const char* xml;
    } cases[] = {
        {XLSXCell::text(u"R&D <\"x\"> 'y'"_s, XLSXStyle::text),
            R"(<c r="B7" s="2" t="inlineStr"><is><t xml:space="preserve">R&amp;D &lt;&quot;x&quot;&gt; 'y'</t></is></c>)"},
        {XLSXCell::integer(-42, XLSXStyle::integer), R"(<c r="B7" s="3"><v>-42</v></c>)"},
        {XLSXCell::number(2.5, XLSXStyle::number), R"(<c r="B7" s="17"><v>2.5</v></c>)"},
        {XLSXCell::percent(0.256, XLSXStyle::percent), R"(<c r="B7" s="7"><v>0.256</v></c>)"},
        {XLSXCell::duration(5400, XLSXStyle::duration), R"(<c r="B7" s="4"><v>0.0625</v></c>)"},
        {XLSXCell::duration(-30, XLSXStyle::duration), R"(<c r="B7" s="4"><v>0.0</v></c>)"},
        {XLSXCell::duration(nan, XLSXStyle::duration), R"(<c r="B7" s="4"><v>0.0</v></c>)"},
        {XLSXCell::date(noonUTC, XLSXStyle::date), R"(<c r="B7" s="5"><v>45292.0</v></c>)"},
        {XLSXCell::number(inf, XLSXStyle::number), ""},
        {XLSXCell::percent(nan, XLSXStyle::percent), ""},
        {XLSXCell::duration(inf, XLSXStyle::duration), ""},
        {XLSXCell::date(QDateTime(), XLSXStyle::date), ""},
        {XLSXCell::empty(), ""},
    };
    for (const auto& [cell, xml] : cases)
        EXPECT_EQ(text(XLSXWriter::cellXML(cell, u"B7"_s, utcPlusOne)), xml);

    // 2024-01-01 12:00 UTC at UTC+01:00 is 13:00 local: 45292 days and 13/24 of a day.
    const auto value = [](const XLSXCell& cell) {
        const QByteArray xml = XLSXWriter::cellXML(cell, u"A1"_s, utcPlusOne);
        const qsizetype from = xml.indexOf("<v>") + 3;
        return xml.mid(from, xml.indexOf("</v>") - from).toDouble();
    };
    EXPECT_NEAR(value(XLSXCell::dateTime(noonUTC, XLSXStyle::dateTime)), 45292 + 13.0 / 24, 1e-9);
    EXPECT_NEAR(value(XLSXCell::time(noonUTC, XLSXStyle::time)), 13.0 / 24, 1e-9);
}

TEST(XLSXWriterTest, SerialsTakeTheOffsetOfTheirOwnInstant)
{
    EXPECT_NEAR(XLSXWriter::serial(noonUTC, utcPlusOne), 45292.0 + 13.0 / 24, 1e-9);
    // Either side of the spring change in Berlin: 00:30 CET and 04:30 CEST are four wall hours apart.
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime before(QDate(2024, 3, 30), QTime(23, 30), QTimeZone::utc());
    const QDateTime after = before.addSecs(3 * 3600);
    EXPECT_NEAR(XLSXWriter::serial(after, berlin) - XLSXWriter::serial(before, berlin), 4.0 / 24, 1e-9);
}

// Every minute of a day is written as the double nearest to it, so a reader that truncates to the
// minute shows the minute meant: the time alone (minute / 1440) and with its date (day + minute /
// 1440), on an ordinary day, across a clock change and before 1970.
TEST(XLSXWriterTest, ExactMinutesAreTheNearestDoubles)
{
    const QTimeZone berlin("Europe/Berlin");
    const auto written = [&](const XLSXCell& cell) {
        const QByteArray xml = XLSXWriter::cellXML(cell, u"A1"_s, berlin);
        const qsizetype from = xml.indexOf("<v>") + 3;
        return xml.mid(from, xml.indexOf("</v>") - from).toDouble();
    };
    const struct {
        QDate date;
        qint64 serialDay;
    } days[] = {{QDate(2024, 3, 5), 45356}, {QDate(2024, 3, 31), 45382}, {QDate(1960, 6, 1), 22068}};
    for (const auto& [date, serialDay] : days) {
        const QDateTime start = date.startOfDay(berlin);
        const QDateTime end = date.addDays(1).startOfDay(berlin);
        // 23 wall hours on the spring change day: the minutes run on from 03:00.
        for (QDateTime instant = start; instant < end; instant = instant.addSecs(60)) {
            const QTime shown = instant.toTimeZone(berlin).time();
            const qint64 wall = shown.hour() * 60 + shown.minute();
            ASSERT_EQ(written(XLSXCell::time(instant, XLSXStyle::time)), double(wall) / 1440)
                << date.toString().toStdString() << " " << wall;
            ASSERT_EQ(written(XLSXCell::date(instant, XLSXStyle::date)), double(serialDay));
            ASSERT_EQ(written(XLSXCell::dateTime(instant, XLSXStyle::dateTime)), double(serialDay * 1440 + wall) / 1440)
                << date.toString().toStdString() << " " << wall;
        }
    }
}

TEST(XLSXWriterTest, LongTextIsCutAtUserPerceivedCharacters)
{
    XLSXSheet sheet = sheetNamed(u"Cut"_s);
    sheet.rows = {{XLSXCell::text(QString(40000, u'x'), XLSXStyle::text),
        XLSXCell::text(u"e\u0301"_s.repeated(32001), XLSXStyle::text)}};
    const QByteArray xml = XLSXWriter::worksheet(sheet, utcPlusOne);
    EXPECT_TRUE(xml.contains(">" + QByteArray(32000, 'x') + "<"));
    EXPECT_FALSE(xml.contains(QByteArray(32001, 'x')));
    const QByteArray accented = u"e\u0301"_s.toUtf8();
    EXPECT_TRUE(xml.contains(">" + accented.repeated(32000) + "<")) << "a letter keeps its accent";
    EXPECT_FALSE(xml.contains(accented.repeated(32001)));
}

TEST(XLSXWriterTest, AnEmptySheetHasTheSmallestDimensionAndNoOptionalParts)
{
    const QByteArray xml = XLSXWriter::worksheet(sheetNamed(u"Empty"_s), utcPlusOne);
    EXPECT_TRUE(xml.contains(R"(<dimension ref="A1:A1"/>)"));
    EXPECT_TRUE(xml.contains("<sheetData></sheetData>"));
    EXPECT_TRUE(xml.contains(R"(<sheetView workbookViewId="0"/>)"));
    for (const char* absent : {"<cols", "<autoFilter", "<mergeCells", "<conditionalFormatting", "<pane"})
        EXPECT_FALSE(xml.contains(absent)) << absent;
    EXPECT_TRUE(xml.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                               "\n"));
    EXPECT_TRUE(xml.contains(R"(<pageSetup orientation="landscape" fitToWidth="1" fitToHeight="0"/>)"));
    EXPECT_TRUE(xml.contains(R"(<sheetPr><tabColor rgb="FF123456"/><pageSetUpPr fitToPage="1"/></sheetPr>)"));
}

TEST(XLSXWriterTest, WorksheetLayout)
{
    XLSXSheet sheet = sheetNamed(u"Layout"_s);
    sheet.rows = {headerCells(3),
        {XLSXCell::integer(1, XLSXStyle::integer), XLSXCell::empty(), XLSXCell::integer(3, XLSXStyle::integer)}, {}};
    sheet.widths = {20, 4.6};
    sheet.frozenRows = 1;
    sheet.filterHeaderRow = 1;
    sheet.merges = {u"A1:D1"_s, u"A3:D3"_s};
    sheet.heatMaps = {u"B2:Y2"_s, u"B3:Y3"_s};
    sheet.rowHeights = {{1, 30}, {3, 34.5}};
    sheet.showGridLines = false;
    const QByteArray xml = XLSXWriter::worksheet(sheet, utcPlusOne);
    for (const char* expected :
        {
            R"(<sheetPr><tabColor rgb="FF123456"/><pageSetUpPr fitToPage="1"/></sheetPr><dimension ref="A1:C3"/>)",
            R"(<sheetView workbookViewId="0" showGridLines="0"><pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/><selection pane="bottomLeft" activeCell="A2" sqref="A2"/></sheetView>)",
            R"(<cols><col min="1" max="1" width="20.0" customWidth="1"/><col min="2" max="2" width="4.6" customWidth="1"/></cols>)",
            R"(<row r="1" ht="30.0" customHeight="1"><c r="A1")",
            R"(<row r="2"><c r="A2" s="3"><v>1</v></c><c r="C2" s="3"><v>3</v></c></row>)",
            R"(<row r="3" ht="34.5" customHeight="1"></row>)",
            R"(<autoFilter ref="A1:C3"/><mergeCells count="2"><mergeCell ref="A1:D1"/><mergeCell ref="A3:D3"/></mergeCells>)",
            R"(<conditionalFormatting sqref="B2:Y2"><cfRule type="colorScale" priority="1"><colorScale><cfvo type="num" val="0"/><cfvo type="max"/><color rgb="FFFAF8F6"/><color rgb="FFE47B48"/></colorScale></cfRule></conditionalFormatting><conditionalFormatting sqref="B3:Y3"><cfRule type="colorScale" priority="2">)",
            R"(<pageMargins left="0.5" right="0.5" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>)",
        })
        EXPECT_TRUE(xml.contains(expected)) << expected << "\n" << text(xml);

    // The widths alone can make the dimension wider than any row.
    sheet.widths = {1, 2, 3, 4, 5};
    EXPECT_TRUE(XLSXWriter::worksheet(sheet, utcPlusOne).contains(R"(<dimension ref="A1:E3"/>)"));
}

TEST(XLSXWriterTest, BuiltRowsAreWrittenAsStoredOnesWouldBe)
{
    XLSXSheet stored = sheetNamed(u"Rows"_s);
    stored.filterHeaderRow = 1;
    stored.rowHeights = {{3, 20}};
    stored.rows = {headerCells(2)};
    for (int i = 0; i < 30; ++i)
        stored.rows.append({XLSXCell::integer(i, XLSXStyle::integer), XLSXCell::text(u"<%1>"_s.arg(i), XLSXStyle::text),
            XLSXCell::time(noonUTC.addSecs(60 * i), XLSXStyle::time)});
    XLSXSheet built = stored;
    built.rows = {headerCells(2)};
    built.moreRows = {30, 3, [&](qsizetype k) { return stored.rows[k + 1]; }};

    EXPECT_EQ(built, stored);
    const QByteArray xml = XLSXWriter::worksheet(built, utcPlusOne);
    EXPECT_EQ(xml, XLSXWriter::worksheet(stored, utcPlusOne));
    // The dimension counts the built rows' cells, the filter reaches the last built row.
    EXPECT_TRUE(xml.contains(R"(<dimension ref="A1:C31"/>)")) << text(xml);
    EXPECT_TRUE(xml.contains(R"(<autoFilter ref="A1:B31"/>)")) << text(xml);
}

TEST(XLSXWriterTest, FiltersGetDefinedNamesWithQuotedSheetNames)
{
    XLSXSheet bobs = sheetNamed(u"Bob's sheet"_s);
    bobs.rows = {headerCells(4)};
    for (int i = 0; i < 9; ++i)
        bobs.rows.append({XLSXCell::integer(i, XLSXStyle::integer)});
    bobs.filterHeaderRow = 1;
    XLSXSheet plain = sheetNamed(u"Plain"_s);
    XLSXSheet beyond = sheetNamed(u"Beyond"_s);
    beyond.rows = {headerCells(2)};
    beyond.filterHeaderRow = 2;
    XLSXSheet fourth = sheetNamed(u"A <long> name that goes past the tab limit"_s);
    fourth.rows = {headerCells(1), headerCells(1)};
    fourth.filterHeaderRow = 1;

    const QByteArray workbook = XLSXWriter::workbook({bobs, plain, beyond, fourth});
    EXPECT_TRUE(workbook.contains(
        R"(<definedNames><definedName name="_xlnm._FilterDatabase" localSheetId="0" hidden="1">'Bob''s sheet'!$A$1:$D$10</definedName>)"
        R"(<definedName name="_xlnm._FilterDatabase" localSheetId="3" hidden="1">'A &lt;long&gt; name that goes past th'!$A$1:$A$2</definedName></definedNames>)"))
        << text(workbook);
    EXPECT_TRUE(workbook.contains(R"(<sheet name="Bob's sheet" sheetId="1" r:id="rId1"/>)"));
    EXPECT_TRUE(workbook.contains(R"(<sheet name="A &lt;long&gt; name that goes past th" sheetId="4" r:id="rId4"/>)"));
    EXPECT_TRUE(workbook.contains(R"(<workbookView activeTab="0"/>)"));
    EXPECT_TRUE(XLSXWriter::worksheet(bobs, utcPlusOne).contains(R"(<autoFilter ref="A1:D10"/>)"));
    EXPECT_FALSE(XLSXWriter::worksheet(beyond, utcPlusOne).contains("<autoFilter"));

    EXPECT_FALSE(XLSXWriter::workbook({plain, beyond}).contains("definedNames"));
}

TEST(XLSXWriterTest, RelationshipsAndContentTypesCountTheSheets)
{
    const QByteArray rels = XLSXWriter::workbookRels(2);
    EXPECT_TRUE(rels.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><Relationships)"));
    EXPECT_TRUE(rels.contains(
        R"(Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml")"));
    EXPECT_TRUE(rels.contains(
        R"(Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml")"));
    const QByteArray types = XLSXWriter::contentTypes(2);
    EXPECT_TRUE(types.contains(R"(<Override PartName="/xl/worksheets/sheet2.xml")"));
    EXPECT_FALSE(types.contains("sheet3.xml"));
    const QByteArray core
        = XLSXWriter::coreXML(u"Q&A"_s, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 500), QTimeZone(7200)));
    EXPECT_TRUE(core.contains("<dc:title>Q&amp;A</dc:title><dc:creator>Ostrel</dc:creator>"));
    EXPECT_TRUE(core.contains(R"(<dcterms:created xsi:type="dcterms:W3CDTF">2024-05-06T05:08:09Z</dcterms:created>)"));
}

TEST(XLSXWriterTest, AWorkbookWithNoSheetsIsRefused)
{
    EXPECT_THROW(XLSXWriter::write({}, u"None"_s, utcPlusOne), OstrelError);
}

TEST(XLSXWriterTest, OpenpyxlAndXmllintReadAWrittenWorkbook)
{
    XLSXSheet first = sheetNamed(u"Bob's sheet"_s);
    first.rows = {headerCells(4),
        {XLSXCell::text(u"tab\there & <there>\u0007"_s, XLSXStyle::wrapped), XLSXCell::empty(),
            XLSXCell::duration(5400, XLSXStyle::duration), XLSXCell::percent(0.256, XLSXStyle::percent)},
        {XLSXCell::date(noonUTC, XLSXStyle::date), XLSXCell::time(noonUTC, XLSXStyle::time),
            XLSXCell::dateTime(noonUTC, XLSXStyle::dateTime), XLSXCell::integer(-7, XLSXStyle::integer)},
        {XLSXCell::text(u"one\r\ntwo\rthree\nfour"_s, XLSXStyle::wrapped)}};
    first.frozenRows = 1;
    first.filterHeaderRow = 1;
    first.merges = {u"A5:D5"_s};
    first.heatMaps = {u"D2:D3"_s};
    first.widths = {36, 18};
    first.rowHeights = {{1, 30}};
    XLSXSheet second = sheetNamed(u"Second"_s);
    second.showGridLines = false;

    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.xlsx"_s);
    peers::writeFile(path, XLSXWriter::write({first, second}, u"Title & more"_s, utcPlusOne));
    EXPECT_EQ(peers::malformedParts(path), QString());

    const QJsonObject book = peers::python(u"read_workbook.py"_s, path).object();
    EXPECT_EQ(book[u"title"_s].toString(), u"Title & more"_s);
    EXPECT_EQ(book[u"creator"_s].toString(), u"Ostrel"_s);
    EXPECT_EQ(book[u"active"_s].toString(), u"Bob's sheet"_s);
    const QJsonArray sheets = book[u"sheets"_s].toArray();
    ASSERT_EQ(sheets.size(), 2);
    const QJsonObject s = sheets[0].toObject();
    EXPECT_EQ(s[u"freeze"_s].toString(), u"A2"_s);
    EXPECT_EQ(s[u"filter"_s].toString(), u"A1:D4"_s);
    // Fit to one page wide holds on every sheet.
    for (const QJsonValue& each : sheets) {
        EXPECT_TRUE(each.toObject()[u"fitToPage"_s].toBool());
        EXPECT_EQ(each.toObject()[u"fitToWidth"_s].toInt(), 1);
    }
    EXPECT_EQ(s[u"merges"_s].toArray(), QJsonArray {u"A5:D5"_s});
    EXPECT_EQ(s[u"colorScales"_s].toArray(), QJsonArray {u"D2:D3"_s});
    EXPECT_EQ(s[u"tabColor"_s].toString(), u"FF123456"_s);
    EXPECT_EQ(s[u"widths"_s].toObject()[u"A"_s].toDouble(), 36);
    EXPECT_EQ(s[u"heights"_s].toObject()[u"1"_s].toDouble(), 30);
    const QJsonObject cells = s[u"cells"_s].toObject();
    EXPECT_EQ(cells[u"A2"_s].toObject()[u"v"_s].toString(), u"tab\there & <there>"_s);
    EXPECT_EQ(cells[u"A4"_s].toObject()[u"v"_s].toString(), u"one\r\ntwo\rthree\nfour"_s) << "returns stay returns";
    EXPECT_FALSE(cells.contains(u"B2"_s));
    EXPECT_EQ(cells[u"C2"_s].toObject()[u"f"_s].toString(), u"[h]:mm"_s);
    EXPECT_DOUBLE_EQ(cells[u"D2"_s].toObject()[u"v"_s].toDouble(), 0.256);
    EXPECT_EQ(cells[u"D2"_s].toObject()[u"f"_s].toString(), u"0%"_s);
    EXPECT_EQ(cells[u"A3"_s].toObject()[u"v"_s].toString(), u"2024-01-01T00:00:00"_s);
    EXPECT_EQ(cells[u"A3"_s].toObject()[u"f"_s].toString(), u"ddd, mmm d, yyyy"_s);
    EXPECT_EQ(cells[u"C3"_s].toObject()[u"v"_s].toString(), u"2024-01-01T13:00:00"_s);
    EXPECT_EQ(cells[u"D3"_s].toObject()[u"v"_s].toInt(), -7);
    EXPECT_TRUE(cells[u"A1"_s].toObject()[u"bold"_s].toBool());
    EXPECT_FALSE(sheets[1].toObject()[u"gridLines"_s].toBool());
}

TEST(XLSXWriterTest, ASheetOfManyNumbersWritesEachAsItsOwnCellWould)
{
    // More distinct values than the writer remembers texts for, each written twice apart, so that
    // remembered texts are replaced and found again.
    XLSXSheet sheet = sheetNamed(u"Numbers"_s);
    constexpr int count = 40000;
    const auto valueAt = [](int i) { return (i % 2 ? -1.0 : 1.0) * (double(i) / 7 + 1e-3 * i); };
    sheet.moreRows = {2 * count, 1,
        [&](qsizetype k) { return QList<XLSXCell> {XLSXCell::number(valueAt(int(k % count)), XLSXStyle::number)}; }};
    const QByteArray xml = XLSXWriter::worksheet(sheet, utcPlusOne);
    qsizetype at = 0;
    for (qsizetype k = 0; k < 2 * count; ++k) {
        const QByteArray expected = "<c r=\"A" + QByteArray::number(k + 1) + "\" s=\"17\"><v>"
            + XLSXWriter::decimal(valueAt(int(k % count))) + "</v></c>";
        at = xml.indexOf(expected, at);
        ASSERT_GE(at, 0) << "row " << k + 1 << ": " << text(expected);
    }
}
