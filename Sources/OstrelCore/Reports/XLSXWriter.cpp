#include "OstrelCore/Reports/XLSXWriter.h"

#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Reports/ZipWriter.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/Instants.h"
#include "OstrelCore/Support/ZoneOffsets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ostrel {

namespace {

constexpr char declaration[] = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
constexpr char mainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr char relationshipsNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr char packageRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";

constexpr double secondsPerDay = 86400;
// Days from the spreadsheet epoch (1899-12-30) to 1970-01-01.
constexpr qint64 unixEpochSerial = 25569;

const char packageRels[] = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/>
<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/>
</Relationships>)";

const char appProperties[]
    = R"(<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"><Application>Ostrel</Application></Properties>)";

// The one style sheet: five number formats, eight fonts, four fills, two borders and the 19 cell
// formats that XLSXStyle indexes.
const char styleSheet[] = R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="5"><numFmt numFmtId="164" formatCode="[h]:mm"/><numFmt numFmtId="165" formatCode="ddd, mmm d, yyyy"/><numFmt numFmtId="166" formatCode="h:mm AM/PM"/><numFmt numFmtId="167" formatCode="mmm d, h:mm AM/PM"/><numFmt numFmtId="168" formatCode="0"/></numFmts>
<fonts count="8"><font><sz val="11"/><color rgb="FF25232A"/><name val="Calibri"/><family val="2"/></font><font><b/><sz val="11"/><color rgb="FFFFFFFF"/><name val="Calibri"/><family val="2"/></font><font><b/><sz val="20"/><color rgb="FF25232A"/><name val="Calibri"/><family val="2"/></font><font><sz val="11"/><color rgb="FF74717A"/><name val="Calibri"/><family val="2"/></font><font><b/><sz val="14"/><color rgb="FF25232A"/><name val="Calibri"/><family val="2"/></font><font><b/><sz val="13"/><color rgb="FFE47B48"/><name val="Calibri"/><family val="2"/></font><font><sz val="10"/><color rgb="FF25232A"/><name val="Calibri"/><family val="2"/></font><font><i/><sz val="10"/><color rgb="FF98969D"/><name val="Calibri"/><family val="2"/></font></fonts>
<fills count="4"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill><fill><patternFill patternType="solid"><fgColor rgb="FF25232A"/><bgColor indexed="64"/></patternFill></fill><fill><patternFill patternType="solid"><fgColor rgb="FFFAF8F6"/><bgColor indexed="64"/></patternFill></fill></fills>
<borders count="2"><border><left/><right/><top/><bottom/><diagonal/></border><border><left/><right/><top/><bottom style="thin"><color rgb="FFE8E5E2"/></bottom><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="19"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="2" borderId="0" xfId="0" applyFont="1" applyFill="1" applyAlignment="1"><alignment vertical="center"/></xf><xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment vertical="top"/></xf><xf numFmtId="3" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment vertical="top"/></xf><xf numFmtId="164" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment vertical="top"/></xf><xf numFmtId="165" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="left" vertical="top"/></xf><xf numFmtId="166" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="left" vertical="top"/></xf><xf numFmtId="9" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment vertical="top"/></xf><xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/><xf numFmtId="0" fontId="3" fillId="0" borderId="0" xfId="0" applyFont="1"/><xf numFmtId="0" fontId="3" fillId="3" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1"/><xf numFmtId="0" fontId="4" fillId="3" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="right"/></xf><xf numFmtId="164" fontId="4" fillId="3" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/><xf numFmtId="3" fontId="4" fillId="3" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1"/><xf numFmtId="0" fontId="5" fillId="0" borderId="0" xfId="0" applyFont="1"/><xf numFmtId="0" fontId="6" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="top" wrapText="1"/></xf><xf numFmtId="167" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="left" vertical="top"/></xf><xf numFmtId="4" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment vertical="top"/></xf><xf numFmtId="168" fontId="6" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1" applyAlignment="1"><alignment horizontal="center"/></xf></cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>)";

QByteArray part(const char* body)
{
    QByteArray out(declaration);
    out += '\n';
    out += body;
    return out;
}

// A part whose root is a SpreadsheetML element with the relationships prefix `r`.
QByteArray spreadsheetPart(const char* root)
{
    QByteArray out = part("");
    out += '<';
    out += root;
    out += " xmlns=\"";
    out += mainNamespace;
    out += "\" xmlns:r=\"";
    out += relationshipsNamespace;
    out += "\">\n";
    return out;
}

QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

// Appends to a part, or to the line that collects one row of a sheet: a month's workbook takes
// millions of small appends, so rows are composed in a std::string, whose append is far cheaper
// than QByteArray's general insert, and copied into the part once each.
void put(QByteArray& out, QByteArrayView bytes)
{
    out.append(bytes);
}

void put(std::string& out, QByteArrayView bytes)
{
    out.append(bytes.data(), size_t(bytes.size()));
}

// Copies `bytes` to `p`, which has room for them; returns the end. An empty view may have no
// data at all, which memcpy may not be given.
char* copy(char* p, QByteArrayView bytes)
{
    return std::copy_n(bytes.data(), bytes.size(), p);
}

// The value's text in `buffer` (at least 64 bytes); returns its length.
qsizetype formatDecimal(char* buffer, double value)
{
    const double magnitude = std::fabs(value);
    // Plain digits over the range people read; exponent form only for extreme magnitudes, where
    // the plain form would run to hundreds of digits.
    const bool plain = value == 0 || (magnitude >= 1e-5 && magnitude < 1e16);
    const auto result = plain ? std::to_chars(buffer, buffer + 62, value, std::chars_format::fixed)
                              : std::to_chars(buffer, buffer + 62, value);
    char* end = result.ptr;
    const qsizetype length = end - buffer;
    if (std::isfinite(value) && !std::memchr(buffer, '.', size_t(length))
        && !std::memchr(buffer, 'e', size_t(length))) {
        *end++ = '.';
        *end++ = '0';
    }
    return end - buffer;
}

template <typename Bytes>
void putDecimal(Bytes& out, double value)
{
    char buffer[64];
    put(out, QByteArrayView(buffer, formatDecimal(buffer, value)));
}

// The text as UTF-8 with the characters XML cannot carry dropped and markup escaped, written in
// one pass straight into `out`.
template <typename Bytes>
void putEscaped(Bytes& out, QStringView text)
{
    const qsizetype at = out.size();
    // The longest form of one code unit is "&quot;".
    out.resize(at + 6 * text.size());
    char* const start = out.data() + at;
    char* p = start;
    const auto literal = [&p](const char* entity, size_t length) {
        std::memcpy(p, entity, length);
        p += length;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t u = text[i].unicode();
        if (u < 0x80) {
            switch (u) {
            case u'&': literal("&amp;", 5); continue;
            case u'<': literal("&lt;", 4); continue;
            case u'>': literal("&gt;", 4); continue;
            case u'"': literal("&quot;", 6); continue;
            // A literal carriage return would reach the reader as a line feed.
            case u'\r': literal("&#13;", 5); continue;
            case u'\t':
            case u'\n': break;
            default:
                if (u < 0x20)
                    continue;
            }
            *p++ = char(u);
            continue;
        }
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        if (QChar::isSurrogate(u)) {
            const bool pair = QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            // A lone half of a pair is no character: the replacement character stands in for it.
            u = pair ? QChar::surrogateToUcs4(char16_t(u), text[++i].unicode()) : char32_t(0xFFFD);
        }
        if (u < 0x800) {
            *p++ = char(0xC0 | (u >> 6));
        } else if (u < 0x10000) {
            *p++ = char(0xE0 | (u >> 12));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
        } else {
            *p++ = char(0xF0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3F));
            *p++ = char(0x80 | ((u >> 6) & 0x3F));
        }
        *p++ = char(0x80 | (u & 0x3F));
    }
    out.resize(at + (p - start));
}

// The first `limit` user-perceived characters. Each takes at least one code unit, so a text no
// longer than the limit in code units is kept without looking for character boundaries.
QString cut(const QString& text, qsizetype limit)
{
    return text.size() <= limit ? text : Graphemes::prefix(text, limit);
}

// The sheet's name as its tab shows it.
QString tabName(const XLSXSheet& sheet)
{
    return cut(sheet.name, XLSXWriter::maxSheetName);
}

// The filter's header row when it lies within the sheet, none otherwise.
std::optional<int> filterRow(const XLSXSheet& sheet)
{
    if (!sheet.filterHeaderRow || *sheet.filterHeaderRow < 1 || *sheet.filterHeaderRow > sheet.rowCount())
        return std::nullopt;
    return sheet.filterHeaderRow;
}

// The filter's last column letter (of the header row's last cell) and last row.
std::pair<QString, qsizetype> filterEnd(const XLSXSheet& sheet, int headerRow)
{
    const qsizetype headerCells = sheet.row(headerRow - 1).size();
    return {XLSXWriter::columnName(std::max<qsizetype>(headerCells - 1, 0)), sheet.rowCount()};
}

// Whole milliseconds from 1970-01-01 00:00 on the zone's wall clock; none for an invalid instant.
std::optional<qint64> localMilliseconds(const QDateTime& instant, ZoneOffsets& zone)
{
    if (!instant.isValid())
        return std::nullopt;
    return zone.localMs(instant);
}

// One division of two exact integers: an exact minute becomes the double nearest to it, where
// adding a fraction to the day number could land below it and show a minute early.
double serialOf(qint64 localMs)
{
    return double(localMs + unixEpochSerial * msPerDay) / double(msPerDay);
}

// The number a cell stores, before the finite check; none for text and empty cells.
std::optional<double> numericValue(const XLSXCell& cell, ZoneOffsets& zone)
{
    const auto& value = cell.value();
    switch (cell.kind()) {
    case XLSXCell::Kind::number:
    case XLSXCell::Kind::percent: return std::get<double>(value);
    case XLSXCell::Kind::duration: {
        const double seconds = std::get<double>(value);
        return (std::isnan(seconds) || seconds < 0) ? 0.0 : seconds / secondsPerDay;
    }
    case XLSXCell::Kind::dateTime:
    case XLSXCell::Kind::date:
    case XLSXCell::Kind::time: {
        const std::optional<qint64> ms = localMilliseconds(std::get<QDateTime>(value), zone);
        if (!ms)
            return std::nan("");
        if (cell.kind() == XLSXCell::Kind::dateTime)
            return serialOf(*ms);
        // Floor division: days before 1970 count down, the time of day stays in [0, 1).
        const qint64 day = *ms / msPerDay - (*ms % msPerDay < 0 ? 1 : 0);
        if (cell.kind() == XLSXCell::Kind::date)
            return double(day + unixEpochSerial);
        return double(*ms - day * msPerDay) / double(msPerDay);
    }
    case XLSXCell::Kind::integer:
    case XLSXCell::Kind::text:
    case XLSXCell::Kind::empty: break;
    }
    return std::nullopt;
}

// Writes `c` elements, keeping what one cell can reuse from the ones before: the zone's offset
// stretch, and the text of recently written numbers. A month's sheets repeat the same dates,
// times of day and durations thousands of times, and formatting a double costs more than the
// rest of a cell.
class CellWriter {
public:
    explicit CellWriter(const QTimeZone& timeZone)
        : m_zone(timeZone)
    {
    }

    // One `c` element at column letters `column` of row number `row`. The markup around the value
    // is written through a pointer into room made once per cell: a month's sheets hold over a
    // million cells, and a checked append per piece cost more than the rest of the cell.
    void append(std::string& out, const XLSXCell& cell, QByteArrayView column, QByteArrayView row)
    {
        char digits[24];
        QByteArrayView number;
        switch (cell.kind()) {
        case XLSXCell::Kind::empty: return;
        case XLSXCell::Kind::text: break;
        case XLSXCell::Kind::integer:
            number = QByteArrayView(
                digits, std::to_chars(digits, digits + sizeof digits, std::get<qint64>(cell.value())).ptr - digits);
            break;
        default: {
            const std::optional<double> value = numericValue(cell, m_zone);
            if (!value || !std::isfinite(*value))
                return;
            number = decimal(*value);
        }
        }
        // The longest fixed markup of a cell, the text cell's opening, is 58 bytes with its style.
        const size_t at = out.size();
        out.resize(at + 64 + size_t(column.size() + row.size() + number.size()));
        char* p = out.data() + at;
        p = copy(p, "<c r=\"");
        p = copy(p, column);
        p = copy(p, row);
        p = copy(p, "\" s=\"");
        p = std::to_chars(p, p + 4, int(cell.style())).ptr;
        if (cell.kind() == XLSXCell::Kind::text) {
            p = copy(p, R"(" t="inlineStr"><is><t xml:space="preserve">)");
            out.resize(size_t(p - out.data()));
            putEscaped(out, cut(std::get<QString>(cell.value()), XLSXWriter::maxCellText));
            put(out, "</t></is></c>");
            return;
        }
        p = copy(p, "\"><v>");
        p = copy(p, number);
        p = copy(p, "</v></c>");
        out.resize(size_t(p - out.data()));
    }

private:
    // A remembered text, found by the value's bits; an empty text marks an unused slot.
    struct Decimal {
        std::uint64_t bits = 0;
        std::uint8_t length = 0;
        char text[47];
    };
    static constexpr int slotBits = 14;
    static constexpr size_t decimalSlots = size_t(1) << slotBits;

    QByteArrayView decimal(double value)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        if (m_decimals.empty())
            m_decimals.resize(decimalSlots);
        Decimal& slot = m_decimals[size_t((bits * 0x9E3779B97F4A7C15u) >> (64 - slotBits))];
        if (slot.length == 0 || slot.bits != bits) {
            char buffer[64];
            const qsizetype length = formatDecimal(buffer, value);
            if (length > qsizetype(sizeof slot.text)) {
                m_spill.assign(buffer, size_t(length));
                return QByteArrayView(m_spill.data(), qsizetype(m_spill.size()));
            }
            slot.bits = bits;
            slot.length = std::uint8_t(length);
            std::memcpy(slot.text, buffer, size_t(length));
        }
        return QByteArrayView(slot.text, slot.length);
    }

    ZoneOffsets m_zone;
    // Sized on first use: a single cell needs none.
    std::vector<Decimal> m_decimals;
    // The text of a value too long for a slot, valid until the next.
    std::string m_spill;
};

// What the workbook part needs of a sheet, kept after the sheet itself is gone.
struct SheetTab {
    QString name;
    // The filter's range with the quoted sheet name, "'Name'!$A$1:$D$10"; none without a filter.
    std::optional<QString> filterRange;
};

SheetTab tabOf(const XLSXSheet& sheet)
{
    SheetTab tab {tabName(sheet), std::nullopt};
    if (const std::optional<int> header = filterRow(sheet)) {
        const auto [lastColumn, lastRow] = filterEnd(sheet, *header);
        QString quoted = tab.name;
        quoted.replace(u'\'', QStringLiteral("''"));
        tab.filterRange = QStringLiteral("'%1'!$A$%2:$%3$%4").arg(quoted).arg(*header).arg(lastColumn).arg(lastRow);
    }
    return tab;
}

QByteArray workbookPart(const QList<SheetTab>& tabs)
{
    QByteArray out = spreadsheetPart("workbook");
    out += "<bookViews><workbookView activeTab=\"0\"/></bookViews>\n<sheets>";
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        out += "<sheet name=\"";
        putEscaped(out, tabs[i].name);
        out += "\" sheetId=\"" + number(i + 1) + "\" r:id=\"rId" + number(i + 1) + "\"/>";
    }
    out += "</sheets>";
    QByteArray names;
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        if (!tabs[i].filterRange)
            continue;
        names += R"(<definedName name="_xlnm._FilterDatabase" localSheetId=")" + number(i) + R"(" hidden="1">)";
        putEscaped(names, *tabs[i].filterRange);
        names += "</definedName>";
    }
    if (!names.isEmpty())
        out += "\n<definedNames>" + names + "</definedNames>";
    out += "\n</workbook>";
    return out;
}

void appendWorksheet(QByteArray& out, const XLSXSheet& sheet, CellWriter& cells)
{
    out += spreadsheetPart("worksheet");

    // fitToWidth in pageSetup takes effect only with fitToPage set here.
    out += "<sheetPr><tabColor rgb=\"FF";
    putEscaped(out, sheet.tabColor);
    out += "\"/><pageSetUpPr fitToPage=\"1\"/></sheetPr>";

    qsizetype longestRow = sheet.rowCount() == 0 ? 1 : sheet.moreRows.columns;
    for (const auto& row : sheet.rows)
        longestRow = std::max(longestRow, row.size());
    const qsizetype columns = std::max(longestRow, sheet.widths.size());
    out += "<dimension ref=\"A1:" + XLSXWriter::columnName(std::max<qsizetype>(columns - 1, 0)).toLatin1()
        + number(std::max<qsizetype>(sheet.rowCount(), 1)) + "\"/>";

    out += "<sheetViews><sheetView workbookViewId=\"0\"";
    if (!sheet.showGridLines)
        out += " showGridLines=\"0\"";
    if (sheet.frozenRows > 0) {
        const QByteArray topLeft = "A" + number(sheet.frozenRows + 1);
        out += "><pane ySplit=\"" + number(sheet.frozenRows) + "\" topLeftCell=\"" + topLeft
            + R"(" activePane="bottomLeft" state="frozen"/><selection pane="bottomLeft" activeCell=")" + topLeft
            + "\" sqref=\"" + topLeft + "\"/></sheetView>";
    } else {
        out += "/>";
    }
    out += "</sheetViews><sheetFormatPr defaultRowHeight=\"17\"/>";

    if (!sheet.widths.isEmpty()) {
        out += "<cols>";
        for (qsizetype j = 1; j <= sheet.widths.size(); ++j) {
            out += "<col min=\"" + number(j) + "\" max=\"" + number(j) + "\" width=\""
                + XLSXWriter::decimal(sheet.widths[j - 1]) + "\" customWidth=\"1\"/>";
        }
        out += "</cols>";
    }

    // Column letters are computed once per column, not once per cell.
    QList<QByteArray> letters;
    out += "<sheetData>";
    std::string line;
    for (qsizetype i = 0; i < sheet.rowCount(); ++i) {
        char digits[24];
        const QByteArrayView r(digits, std::to_chars(digits, digits + sizeof digits, i + 1).ptr - digits);
        line.clear();
        put(line, "<row r=\"");
        put(line, r);
        put(line, "\"");
        if (const auto height = sheet.rowHeights.constFind(int(i + 1)); height != sheet.rowHeights.cend()) {
            put(line, " ht=\"");
            putDecimal(line, *height);
            put(line, "\" customHeight=\"1\"");
        }
        put(line, ">");
        // A stored row is shared, not copied; a built one lives for this row only.
        const QList<XLSXCell> row = sheet.row(i);
        while (letters.size() < row.size())
            letters.append(XLSXWriter::columnName(letters.size()).toLatin1());
        for (qsizetype j = 0; j < row.size(); ++j)
            cells.append(line, row[j], letters[j], r);
        put(line, "</row>");
        put(out, QByteArrayView(line.data(), qsizetype(line.size())));
    }
    out += "</sheetData>";

    if (const std::optional<int> header = filterRow(sheet)) {
        const auto [lastColumn, lastRow] = filterEnd(sheet, *header);
        out += "<autoFilter ref=\"A" + number(*header) + ':' + lastColumn.toLatin1() + number(lastRow) + "\"/>";
    }
    if (!sheet.merges.isEmpty()) {
        out += "<mergeCells count=\"" + number(sheet.merges.size()) + "\">";
        for (const QString& range : sheet.merges) {
            out += "<mergeCell ref=\"";
            putEscaped(out, range);
            out += "\"/>";
        }
        out += "</mergeCells>";
    }
    for (qsizetype k = 0; k < sheet.heatMaps.size(); ++k) {
        out += "<conditionalFormatting sqref=\"";
        putEscaped(out, sheet.heatMaps[k]);
        out += R"("><cfRule type="colorScale" priority=")" + number(k + 1)
            + R"("><colorScale><cfvo type="num" val="0"/><cfvo type="max"/><color rgb="FFFAF8F6"/><color rgb="FFE47B48"/></colorScale></cfRule></conditionalFormatting>)";
    }
    out += R"(<pageMargins left="0.5" right="0.5" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>)";
    out += R"(<pageSetup orientation="landscape" fitToWidth="1" fitToHeight="0"/></worksheet>)";
}

} // namespace

QByteArray XLSXWriter::write(
    const QList<XLSXSheet>& sheets, const QString& title, const QTimeZone& timeZone, const QDateTime& created)
{
    return write(
        sheets.size(), [&](qsizetype i) { return sheets[i]; }, title, timeZone, created);
}

QByteArray XLSXWriter::write(qsizetype count, const std::function<XLSXSheet(qsizetype)>& sheetAt, const QString& title,
    const QTimeZone& timeZone, const QDateTime& created)
{
    if (count < 1)
        throw OstrelError::invalid(QStringLiteral("A workbook needs at least one sheet."));
    ZipWriter zip;
    zip.add(QStringLiteral("[Content_Types].xml"), QByteArrayView(contentTypes(count)));
    zip.add(QStringLiteral("_rels/.rels"), QByteArrayView(part(packageRels)));
    zip.add(QStringLiteral("docProps/app.xml"), QByteArrayView(part(appProperties)));
    zip.add(QStringLiteral("docProps/core.xml"), QByteArrayView(coreXML(title, created)));
    zip.add(QStringLiteral("xl/styles.xml"), QByteArrayView(part(styleSheet)));
    // Each sheet is built, written into the archive and dropped before the next one is built; the
    // workbook part that names them all follows.
    QList<SheetTab> tabs;
    tabs.reserve(count);
    CellWriter cells(timeZone);
    for (qsizetype i = 0; i < count; ++i) {
        const XLSXSheet sheet = sheetAt(i);
        zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
            [&](QByteArray& out) { appendWorksheet(out, sheet, cells); });
        tabs.append(tabOf(sheet));
    }
    zip.add(QStringLiteral("xl/workbook.xml"), QByteArrayView(workbookPart(tabs)));
    zip.add(QStringLiteral("xl/_rels/workbook.xml.rels"), QByteArrayView(workbookRels(count)));
    return zip.finish();
}

QByteArray XLSXWriter::contentTypes(qsizetype count)
{
    QByteArray out = part(R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
<Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/>
<Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/>
)");
    for (qsizetype i = 1; i <= count; ++i) {
        out += R"(<Override PartName="/xl/worksheets/sheet)";
        out += number(i);
        out += R"(.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
    }
    out += "\n</Types>";
    return out;
}

QByteArray XLSXWriter::coreXML(const QString& title, const QDateTime& created)
{
    QByteArray out = part(
        R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" )"
        R"(xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" )"
        R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)"
        "\n<dc:title>");
    putEscaped(out, title);
    out += "</dc:title><dc:creator>Ostrel</dc:creator>\n";
    out += R"(<dcterms:created xsi:type="dcterms:W3CDTF">)";
    out += created.toUTC().toString(Qt::ISODate).toUtf8();
    out += "</dcterms:created>\n</cp:coreProperties>";
    return out;
}

QByteArray XLSXWriter::workbook(const QList<XLSXSheet>& sheets)
{
    QList<SheetTab> tabs;
    tabs.reserve(sheets.size());
    for (const XLSXSheet& sheet : sheets)
        tabs.append(tabOf(sheet));
    return workbookPart(tabs);
}

QByteArray XLSXWriter::workbookRels(qsizetype count)
{
    QByteArray out(declaration);
    out += "<Relationships xmlns=\"";
    out += packageRelationshipsNamespace;
    out += "\">";
    for (qsizetype i = 1; i <= count; ++i) {
        out += "<Relationship Id=\"rId" + number(i) + "\" Type=\"" + relationshipsNamespace
            + "/worksheet\" Target=\"worksheets/sheet" + number(i) + ".xml\"/>";
    }
    out += "<Relationship Id=\"rId" + number(count + 1) + "\" Type=\"" + relationshipsNamespace
        + "/styles\" Target=\"styles.xml\"/></Relationships>";
    return out;
}

QByteArray XLSXWriter::worksheet(const XLSXSheet& sheet, const QTimeZone& timeZone)
{
    QByteArray out;
    CellWriter cells(timeZone);
    appendWorksheet(out, sheet, cells);
    return out;
}

QByteArray XLSXWriter::cellXML(const XLSXCell& cell, const QString& ref, const QTimeZone& timeZone)
{
    std::string out;
    CellWriter(timeZone).append(out, cell, ref.toUtf8(), {});
    return QByteArray(out.data(), qsizetype(out.size()));
}

double XLSXWriter::serial(const QDateTime& instant, const QTimeZone& timeZone)
{
    if (!instant.isValid())
        return std::nan("");
    return serialOf(instant.toMSecsSinceEpoch() + qint64(timeZone.offsetFromUtc(instant)) * 1000);
}

QByteArray XLSXWriter::escape(QStringView text)
{
    QByteArray out;
    putEscaped(out, text);
    return out;
}

QString XLSXWriter::columnName(qsizetype index)
{
    QString name;
    for (qsizetype n = std::max<qsizetype>(index, 0) + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return name;
}

QByteArray XLSXWriter::decimal(double value)
{
    QByteArray text;
    putDecimal(text, value);
    return text;
}

} // namespace ostrel
