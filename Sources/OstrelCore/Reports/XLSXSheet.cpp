#include "OstrelCore/Reports/XLSXSheet.h"

namespace ostrel {

bool XLSXSheet::operator==(const XLSXSheet& other) const
{
    if (name != other.name || widths != other.widths || frozenRows != other.frozenRows
        || filterHeaderRow != other.filterHeaderRow || merges != other.merges || heatMaps != other.heatMaps
        || rowHeights != other.rowHeights || tabColor != other.tabColor || showGridLines != other.showGridLines
        || rowCount() != other.rowCount())
        return false;
    for (qsizetype i = 0; i < rowCount(); ++i) {
        if (row(i) != other.row(i))
            return false;
    }
    return true;
}

} // namespace ostrel
