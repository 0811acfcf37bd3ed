// Giving zones already drawn another zone code: the person chooses the new zone in the zone
// chooser (replace mode) and every given zone is rebuilt as that zone draws, its sizes by the one
// scale rule. Each zone changes whole or not at all: its entities are opened and the new zone's
// patterns and block are checked before anything changes, and its rebuild is one undo group,
// undone when a step fails.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "dbents.h"
#include "dbid.h"

class CDocData;
class ZoneRecord;

// Converts the zones (each id the main entity of one zone, all of the kind of the first) to the
// zone chosen in the chooser, preset with `zoneCode`, which becomes the chosen code. 0 when every
// zone was converted; 124 when the zone database cannot be opened; 180 when the chooser was
// closed without a choice; 22 when the chosen zone has no record; 2 after a database error;
// otherwise the status of the first failure. `converted`, when given, receives how many zones,
// from the first, now carry the new code.
int ReplaceZone(const AcDbObjectIdArray& ids, CString& zoneCode, int* converted = nullptr);

// One zone of each kind converted to the record's zone, each as one undo group, undone on failure.
int RebuildZone(CDocData* document, AcDbObjectId mainHatchId, LPCTSTR zoneCode, ZoneRecord& record);
int ReplaceZoneXdata(CDocData* document, AcDbObjectId curveId, LPCTSTR zoneCode, ZoneRecord& record);
int ReplaceCentroidBlock(CDocData* document, AcDbObjectId referenceId, LPCTSTR zoneCode, const ZoneRecord& record);

// Puts a reference of `blockName` in the place of the one `reference` holds (open for write): the
// same position, rotation and normal in world coordinates, the layer, the uniform scale, and the
// old attribute values by tag. The old reference is erased and closed; `reference` holds the new
// one, open for write, for the caller to close. 0, or 6 when the new reference cannot be made
// (nothing changed then).
int ReplaceZoneBlock(AcDbBlockReference*& reference, LPCTSTR blockName, LPCTSTR layerName, double scale);
