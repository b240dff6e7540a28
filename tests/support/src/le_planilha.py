"""Dumps an xlsx workbook as JSON, read by openpyxl (an independent reader).

{"sheets": [{"name": ..., "widths": {"A": 12.0}, "rows": [[cell, ...], ...]}]}
cell: null, or {"t": "n"|"s"|"d"|"b", "v": value (dates in ISO form), "f": number format}
"""
import json
import sys

import openpyxl


def cell(c):
    if c.value is None:
        return None
    kind = "d" if c.is_date else c.data_type
    value = c.value.isoformat() if c.is_date else c.value
    return {"t": kind, "v": value, "f": c.number_format}


# A file object: the reader judges a path by its extension, and the export keeps any.
book = openpyxl.load_workbook(open(sys.argv[1], "rb"))
out = {"sheets": []}
for ws in book.worksheets:
    out["sheets"].append({
        "name": ws.title,
        "widths": {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth},
        "rows": [[cell(c) for c in row] for row in ws.iter_rows()],
    })
json.dump(out, sys.stdout)
