# Describes a workbook as openpyxl opens it: properties, sheets in order and, per sheet, its view,
# filter, merges, colour scales, sizes and every cell that holds a value.
import datetime
import json
import sys

import openpyxl


def value(v):
    if isinstance(v, datetime.timedelta):
        return v.total_seconds()
    if isinstance(v, (datetime.datetime, datetime.date, datetime.time)):
        return v.isoformat()
    return v


def sheet(ws):
    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is not None:
                cells[cell.coordinate] = {"v": value(cell.value), "t": type(cell.value).__name__,
                                          "f": cell.number_format, "bold": bool(cell.font.b)}
    return {
        "title": ws.title,
        "freeze": ws.freeze_panes,
        "filter": ws.auto_filter.ref,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "colorScales": [str(cf.sqref) for cf in ws.conditional_formatting
                        if any(rule.type == "colorScale" for rule in cf.rules)],
        "gridLines": ws.sheet_view.showGridLines is not False,
        "tabColor": ws.sheet_properties.tabColor.rgb if ws.sheet_properties.tabColor else None,
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
        "heights": {str(k): d.height for k, d in ws.row_dimensions.items() if d.height is not None},
        "maxRow": ws.max_row,
        "fitToPage": bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage),
        "fitToWidth": ws.page_setup.fitToWidth,
        "cells": cells,
    }


book = openpyxl.load_workbook(sys.argv[1])
print(json.dumps({
    "title": book.properties.title,
    "creator": book.properties.creator,
    "active": book.active.title,
    "sheets": [sheet(ws) for ws in book.worksheets],
}))
