// Putting new entities into the working drawing and reaching existing ones: the per-document
// defaults of new entities, appending to a space or block, lines, light-weight polylines and
// their vertices, 3D polyline vertices, rectangles, extents, erasing and the locked-layer test.
//
// An entity that cannot be appended is deleted by the function that made it; an entity handed
// back is appended and open for write, and the caller closes it. Statuses are the host's.
#pragma once

#include <afxstr.h>

#include "DocData.h"
#include "acadstrc.h"
#include "adsdef.h"
#include "dbcolor.h"
#include "dbents.h"
#include "dbextents.h"
#include "dbpl.h"

// Every entity appended by DvAppendToSpace from now on gets this colour (with its sub-entities);
// null stops it. The caller keeps the colour alive until it clears it. Returns the current
// document's record (null without a document: nothing is set).
CDocData* DvSetNewEntColor(AcCmColor* color);

// Appends the entity to the block `blockName` of the database (the working one when null). With
// no name the document's block for new entities is taken, else "*Paper_Space" when TILEMODE is 0
// and CVPORT is 1, else "*Model_Space". The document's colour and linetype for new entities are
// applied first, and the new id is kept as the document's last appended entity. The entity stays
// open: the caller closes it, or deletes it when the status is not eOk.
Acad::ErrorStatus DvAppendToSpace(AcDbDatabase* database, AcDbEntity* entity, LPCTSTR blockName = nullptr);
// Appends the entity to the block table record `blockId` as it is (no per-document defaults) and
// gives its id.
Acad::ErrorStatus DvAppendToSpace(AcDbObjectId& entityId, AcDbEntity* entity, AcDbObjectId blockId);

// A line between two world points (DvMkLineUcs: UCS points) on the layer (made usable; empty:
// the current layer), normal to the UCS, appended and closed. eOutOfMemory when it cannot be made.
Acad::ErrorStatus DvMkLine(LPCTSTR layer, const AcGePoint3d& start, const AcGePoint3d& end);
Acad::ErrorStatus DvMkLineUcs(LPCTSTR layer, const AcGePoint3d& start, const AcGePoint3d& end);

// A new empty light-weight polyline on the layer at the elevation, normal to the UCS, appended
// and open for write; null when it cannot be appended.
AcDbPolyline* DvMkLwPline(LPCTSTR layer, double elevation);
// Appends a UCS point as the polyline's last vertex (in its own coordinates) with the bulge.
void DvAddLwVertex(AcDbPolyline* polyline, const AcGePoint3d& point, double bulge);

// Appends a vertex at the world point to the 3D polyline, with the polyline's properties; the
// vertex is closed. eOutOfMemory when it cannot be made.
Acad::ErrorStatus DvAdd3dVertex(AcDb3dPolyline* polyline, const AcGePoint3d& point);

// A closed light-weight polyline at elevation 0 through the UCS corners p1, (p2.x, p1.y), p2,
// (p1.x, p2.y); or through four UCS points in their order. Appended and closed.
void DvMkRectangle(LPCTSTR layer, const AcGePoint3d& p1, const AcGePoint3d& p2);
void DvMkRectangle(LPCTSTR layer, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                   const AcGePoint3d& p4);

// The entity's geometric extents.
Acad::ErrorStatus DvGetExtents(AcDbObjectId entityId, AcDbExtents& extents);
Acad::ErrorStatus DvGetExtents(const ads_name entity, AcDbExtents& extents);

// Erases the entity.
Acad::ErrorStatus DvEntDel(AcDbObjectId entityId);

// The entity's layer; null when the entity cannot be opened for read.
AcDbObjectId DvLayerOf(AcDbObjectId entityId);
// True when the layer is locked; false for a layer that cannot be read.
bool DvIsLayerLocked(AcDbObjectId layerId);
// True when the entity's layer is locked (so that it cannot be opened for write); false when the
// entity or its layer cannot be read. Only read, never opened for write.
bool DvIsOnLockedLayer(AcDbObjectId entityId);
