// What every kind of zone insertion does the same way: the drawing-scale ratio of zone blocks,
// hatches and linetypes, the check of the zone's layer names, and the filling in of a new zone
// block's attributes.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "dbid.h"

class CDocData;
class ZoneRecord;

// Zone blocks, patterns and linetypes are drawn for 1:2000; a drawing at 1:N scales them by
// N / 2000. Without a document the ratio is 1.
double zoneScaleRatio(const CDocData* document);
double zoneScaleRatio(double scale);

// Whether every layer the zone draws on can be made: a name that a layer cannot hold (a zone code
// or description with characters layer names do not take) is told on the command line, and the
// zone is then not drawn at all.
bool zoneLayerNamesValid(LPCTSTR zoneCode, std::initializer_list<LPCTSTR> layerNames);

// Whether the zone record's values can be drawn for a zone of `kind`: a value that would give an
// entity a number that is not finite is told in a box naming the zone's row and the column, and
// the zone is then not drawn at all.
bool zoneRecordDrawable(LPCTSTR zoneCode, const ZoneRecord& record, TCHAR kind);

// Lets the person fill in the new reference's attributes with the host's attribute editor, when
// `blockName` defines attributes that are not constant.
void editZoneBlockAttributes(AcDbObjectId referenceId, LPCTSTR blockName);
