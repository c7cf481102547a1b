#pragma once

#include "OstrelCore/Reports/XLSXCell.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel {

// Rows that are built one at a time as the writer reaches them, so that a long list (a month's
// timeline) is never held whole as cells.
struct XLSXRowSource {
    qsizetype count = 0;
    // The most cells any of its rows has.
    qsizetype columns = 0;
    std::function<QList<XLSXCell>(qsizetype)> row;
};

// One worksheet as the report's sheet builders describe it.
struct XLSXSheet {
    QString name;
    // Row i + 1 of the sheet, cell j + 1 of the row.
    QList<QList<XLSXCell>> rows;
    // The rows after `rows`.
    XLSXRowSource moreRows;
    // In characters, column A first; later columns keep the default width.
    QList<double> widths;
    int frozenRows = 0;
    // 1-based row of the auto-filter's header; none for no filter.
    std::optional<int> filterHeaderRow;
    // Ranges such as "A1:D1".
    QStringList merges;
    // Ranges that get the pale-to-orange colour scale.
    QStringList heatMaps;
    // Heights in points by 1-based row.
    QMap<int, double> rowHeights;
    // Six hexadecimal digits, RRGGBB.
    QString tabColor;
    bool showGridLines = true;

    qsizetype rowCount() const { return rows.size() + moreRows.count; }
    // Row i + 1, stored or built.
    QList<XLSXCell> row(qsizetype i) const { return i < rows.size() ? rows[i] : moreRows.row(i - rows.size()); }

    // Equal sheets show the same: rows stored in one may be built in the other.
    bool operator==(const XLSXSheet& other) const;
};

} // namespace ostrel
