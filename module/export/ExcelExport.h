// The command Zavotrek_ExcelExport: every zone entity of the drawing listed in a new Excel workbook,
// one row per entity in selection order (row = index + 2, row 1 the headers): code, kind,
// description from the zone table, area and perimeter of polygonal zones, the position of the
// point zone's block or of the polygonal zone's centroid, and the blocks' attribute values, one
// column per tag from column 8 on. Excel is left open and visible with the workbook. An export that
// stops part way (an entity or its zone data that cannot be read, a COM error) closes the workbook
// without saving it and says where it stopped: an incomplete sheet is never kept as the list.
#pragma once

#include <afxcoll.h>
#include <comdef.h>
#include <excel.h>

#include "dbents.h"
#include "dbhatch.h"

// The worksheet being filled: its cells, and its columns for their number formats.
struct ExcelZoneSheet {
  Excel::RangePtr cells;
  Excel::RangePtr columns;
};

// The command handler.
void ExcelExport();

// Adds the block's tags that the tag list lacks (compared without case) and writes their headers
// into row 1, each column made a text column first. Returns 0.
int WriteExcelAttributeHeaders(const AcDbBlockReference* reference, CStringArray& tags, const ExcelZoneSheet& sheet);
// X and Y of the block's insertion point into columns 6 and 7, then its attribute values.
int WriteExcelPointZone(const AcDbBlockReference* reference, const CStringArray& tags, const ExcelZoneSheet& sheet,
                        int row);
// The attribute values into their tag columns. Returns 0.
int WriteExcelAttributes(const AcDbBlockReference* reference, const CStringArray& tags, const ExcelZoneSheet& sheet,
                         int row);
// A linear zone has nothing more to write. Returns 0.
int WriteExcelLinearZone(const AcDbEntity* entity, const ExcelZoneSheet& sheet, int row);
// Area and perimeter of the hatch polygon into columns 4 and 5 (the reason text into column 4
// when the polygon cannot be built: the build's status is returned), then the centroid block's
// position and attribute values when `centroidId` names one. 0, or the failing step's status.
int WriteExcelPolygonalZone(const AcDbHatch* hatch, AcDbObjectId centroidId, const CStringArray& tags,
                            const ExcelZoneSheet& sheet, int row);
