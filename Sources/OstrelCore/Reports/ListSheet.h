#pragma once

#include "OstrelCore/Reports/XLSXSheet.h"

namespace ostrel {

// A sheet that lists rows under one header row: the header stays in view and carries the filter.
inline XLSXSheet listSheet(const QString& name, QList<XLSXCell> header, QList<double> widths, const QString& tabColor)
{
    XLSXSheet sheet;
    sheet.name = name;
    sheet.rows = {std::move(header)};
    sheet.widths = std::move(widths);
    sheet.frozenRows = 1;
    sheet.filterHeaderRow = 1;
    sheet.tabColor = tabColor;
    return sheet;
}

// The same with one row per item.
template <typename Item, typename RowOf>
XLSXSheet listSheet(const QString& name, QList<XLSXCell> header, QList<double> widths, const QString& tabColor,
    const QList<Item>& items, RowOf&& rowOf)
{
    XLSXSheet sheet = listSheet(name, std::move(header), std::move(widths), tabColor);
    sheet.rows.reserve(items.size() + 1);
    for (const Item& item : items)
        sheet.rows.append(rowOf(item));
    return sheet;
}

} // namespace ostrel
