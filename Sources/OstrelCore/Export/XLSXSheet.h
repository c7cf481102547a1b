#pragma once

#include "OstrelCore/Export/XLSXCell.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// One worksheet as the report's sheet builders describe it.
struct XLSXSheet {
    QString name;
    // Row i + 1 of the sheet, cell j + 1 of the row.
    QList<QList<XLSXCell>> rows;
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

    bool operator==(const XLSXSheet&) const = default;
};

} // namespace ostrel
