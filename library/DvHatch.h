// Hatches and boundaries: an associative hatch made from boundary curves, and the test whether one
// closed outline lies wholly inside another.
#pragma once

#include <afxstr.h>

#include "acadstrc.h"
#include "adsdef.h"
#include "dbcolor.h"
#include "dbid.h"
#include "gept3dar.h"

// Makes a hatch on `layerName` (made usable; none when empty), of `color` when given, with the
// pattern `patternName`: "U" (any case) is user-defined, lines at spacing |scale|, crossed when
// `scale` is negative; a name whose file "<name>.pat" the host finds is a custom pattern, any other
// a predefined one ("SOLID" when null or empty), at `scale`. `angle` is in radians. One external
// loop is made of all `outerIds` (at least one), one default loop of each of `innerIds`. The
// hatch goes into the block that owns the first outer boundary and is tied to every boundary
// through a persistent reactor. On success it is closed and its id is in `hatchId`; on any
// failure no hatch stays in the drawing and no boundary keeps a reactor to it.
// Messages: "\n*** hatch pattern '<name>' not found\n" and, for an inner loop,
// "*** Error: appendLoop() failed! err=<n> (<status name>)\n".
Acad::ErrorStatus DvMkHatch(AcDbObjectId& hatchId, LPCTSTR layerName, const AcCmColor* color, LPCTSTR patternName,
                            double angle, double scale, const AcDbObjectIdArray& outerIds,
                            const AcDbObjectIdArray& innerIds);

// Whether DvMkHatch can make a hatch of the pattern, by the same rule, on a hatch outside any
// drawing: eOk, or the status of setting the pattern after the same "pattern not found" message.
Acad::ErrorStatus DvCheckHatchPattern(LPCTSTR patternName);

// Makes boundary polylines around the internal point `point` with the host's "_-BOUNDARY" command,
// with PLINEWID 0 for the command's duration. The boundary set is the drawing's entities (no
// inserts, hatches, texts or points; on layers matching `layerFilter` when not empty; not on
// locked layers), in the current view only when `displayFilter` is 1; when none matches, the
// host's default set. The light-weight polylines made go into `ids` (empty on entry), the last
// made first: the outer boundary, then the islands; one that lies wholly inside another of the
// islands is erased and left out. RTNORM when at least one was kept; RTNONE when the command
// failed, was cancelled or made no light-weight polyline (what else it made is then erased).
// Messages: "Filtro sul display...\n", "Selezione con filtro layer <%s>\n" or
// "Filtro layer <%s> non utilizzato per mancanza corrispondenze\n".
int DvMkBounds(AcDbObjectIdArray& ids, const ads_point point, LPCTSTR layerFilter, int displayFilter);

// True when the closed polygon `candidate` lies wholly inside the closed polygon `container`, both
// taken in X and Y; a candidate touching the container's edges from inside counts as inside. False
// for a candidate crossing or outside the edges, or a container that is no simple polygon.
bool DvPolyInside(const AcGePoint3dArray& container, const AcGePoint3dArray& candidate);
