// The drawing of new zones from a zone record: polygonal zones around an internal point or a picked
// closed curve, linear zones from a picked polyline (or a copy of it), point zones at picked points.
// Each function repeats its prompt, so that several zones of one code are drawn in one go, until
// the person ends it.
#pragma once

#include <windows.h>

#include "dbcolor.h"
#include "dbid.h"

class AcDbCurve;
class AcDbEntity;
class CDocData;
class ZoneRecord;

// One polygonal zone per answered prompt, each one undo group, made whole or not at all. The last
// three arguments are the chooser's options: the layer filter and display filter of the boundary
// search, and whether a centroid block is inserted.
void InsertPolygonalZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record, LPCTSTR layerFilter,
                         int displayFilter, int insertCentroid);

// One hatch of a polygonal zone; its id goes to the front of `hatchIds`. On failure every hatch of
// `hatchIds` and every boundary of `allBoundaries` that can be opened for write is erased.
bool MakeZoneHatch(AcDbObjectIdArray& hatchIds, LPCTSTR patternName, const AcCmColor& color, double angle, double scale,
                   LPCTSTR layerName, const AcDbObjectIdArray& allBoundaries, const AcDbObjectIdArray& outerIds,
                   const AcDbObjectIdArray& innerIds);

// Linear zones from picked light-weight polylines (copies of them unless the document's copy flag
// is set).
void InsertLinearZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record);

// Point zones: the zone's block inserted at each picked point.
void InsertPointZone(CDocData* document, LPCTSTR zoneCode, ZoneRecord& record);

// A polygonal zone's boundary takes the zone's line: layer, colour, linetype (kept when the host
// refuses the name), the linetype scale by the one scale rule at ratio `k`; a light-weight polyline
// also linetype generation and the constant width.
void styleZoneBoundary(AcDbCurve& curve, const ZoneRecord& record, LPCTSTR layer, double k);

// A linear zone's curve takes the zone's line: layer, colour (a record without one keeps the
// curve's), linetype (a name the drawing refuses keeps the curve's), the linetype scale by the one
// scale rule at ratio `k`, and for a light-weight polyline linetype generation and the width.
void applyLinearZoneStyle(AcDbEntity* curve, const ZoneRecord& record, LPCTSTR layerName, double k);

// The main hatch's layer is kept out of sight and out of the plot.
void hideZoneSolidLayer(LPCTSTR layer);
