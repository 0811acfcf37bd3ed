// The command Zavotrek_WriteShape (also WS): every zone of the drawing exported to shapefiles in a
// folder the person chooses, one set per theme and kind, named after the theme with "_N" (point
// zones), "_L" (linear zones) or "_P" (polygonal zones). Each record carries the zone code and,
// by kind, the block name, the linetype, or area, perimeter and centroid position, plus one text
// field per block attribute tag. All or nothing: the sets are written in a private folder of the run and
// put in place only when the run found no error; otherwise they are deleted and the error list
// opens, and an earlier export of the same names stays as it was.
#pragma once

#include <afxcoll.h>
#include <afxstr.h>

#include "Tematismi.h"
#include "ZoneError.h"
#include "acarray.h"
#include "dbents.h"
#include "dbhatch.h"

class ShapeSetPlacement;
class ShapeWriter;
class ShapeFieldNames;

// The command handler of both command names.
void WriteShape();

// Writes the set of one theme and kind (shape type SHPT_POINT, SHPT_ARC or SHPT_POLYGON) for the
// folder, where the placement has it written, and adds its final base path to `shapeFiles`. Every failure
// becomes an entry of `errors`; records are written only while `errors` is empty. False when the
// set could not be made, a first-pass rule stopped it or a record failed.
bool writeThemeShape(const ShapeSetPlacement& placement, LPCTSTR folder, LPCTSTR theme, int shapeType,
                     const AcArray<AcDbObjectId>& ids, const DatiZone& zones, CStringArray& shapeFiles,
                     AcArray<ZoneError>& errors);

// The record writers: the object and its fields; 0, or a status with `errorText` set when the
// reason is more than the status says.
int writePointRecord(const AcDbBlockReference* reference, CString& errorText, ShapeWriter& writer,
                     const ShapeFieldNames& names);
int writeLineRecord(AcDbEntity* curve, CString& errorText, ShapeWriter& writer);
int writePolygonRecord(const AcDbHatch* hatch, AcDbObjectId centroidId, CString& errorText, ShapeWriter& writer,
                       const ShapeFieldNames& names);

// Declares a text field for each attribute tag of the block not met before and, with `required`,
// appends an entry for each blank attribute. False when a field cannot be declared.
bool addAttributeFields(const AcDbBlockReference* reference, bool required, ShapeWriter& writer, ShapeFieldNames& names,
                        ZoneError& entry, AcArray<ZoneError>& errors);
// Each attribute's text into its tag's field. 0, or a status with `errorText` set.
int writeAttributeValues(const AcDbBlockReference* reference, ShapeWriter& writer, const ShapeFieldNames& names,
                         CString& errorText);
