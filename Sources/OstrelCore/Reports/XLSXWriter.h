#pragma once

#include "OstrelCore/Reports/XLSXSheet.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>

namespace ostrel {

// Writes an Office Open XML workbook: every package part as UTF-8 text, packed into a stored ZIP
// archive. One fixed style sheet of 19 cell formats (indexed by XLSXStyle). Holds no state; input
// the format cannot hold is adapted (long text cut, forbidden characters dropped, non-finite
// numbers left out) rather than reported.
struct XLSXWriter {
    // User-perceived characters in one text cell.
    static constexpr qsizetype maxCellText = 32000;
    // Characters of a sheet tab's name.
    static constexpr qsizetype maxSheetName = 31;

    // The whole .xlsx file; the first sheet is the active tab. Dates and times are converted in
    // `timeZone`; `created` is stamped into the document properties. An empty sheet list throws
    // OstrelError::invalid, as a workbook needs a sheet.
    static QByteArray write(const QList<XLSXSheet>& sheets, const QString& title, const QTimeZone& timeZone,
        const QDateTime& created = QDateTime::currentDateTimeUtc());
    // The same from `count` sheets that `sheetAt(i)` builds one at a time: each is written into the
    // archive and dropped before the next is built, so at most one sheet is held at once.
    static QByteArray write(qsizetype count, const std::function<XLSXSheet(qsizetype)>& sheetAt, const QString& title,
        const QTimeZone& timeZone, const QDateTime& created = QDateTime::currentDateTimeUtc());

    // The package's parts, each complete UTF-8 text.
    static QByteArray contentTypes(qsizetype count);
    static QByteArray coreXML(const QString& title, const QDateTime& created);
    static QByteArray workbook(const QList<XLSXSheet>& sheets);
    static QByteArray workbookRels(qsizetype count);
    static QByteArray worksheet(const XLSXSheet& sheet, const QTimeZone& timeZone);
    // One `c` element; empty for an empty cell and for a number that is not finite.
    static QByteArray cellXML(const XLSXCell& cell, const QString& ref, const QTimeZone& timeZone);

    // Days since 1899-12-30 of the instant's wall-clock time in `timeZone`, from whole milliseconds:
    // an exact minute is the double nearest to it.
    static double serial(const QDateTime& instant, const QTimeZone& timeZone);
    // The text as UTF-8 without the characters XML cannot carry, with the markup characters and
    // the carriage return (which a reader would otherwise take for a line feed) escaped.
    static QByteArray escape(QStringView text);
    // 0 → "A", 25 → "Z", 26 → "AA".
    static QString columnName(qsizetype index);
    // The shortest text that reads back as the same value, "." as decimal point and ".0" after a
    // whole value, whatever the locale.
    static QByteArray decimal(double value);
};

} // namespace ostrel
