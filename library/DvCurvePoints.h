// The vertices of a curve entity as arrays, and its end points: the clients of DvCurveIterator.
// The entity stays the caller's, open.
#pragma once

#include "acadstrc.h"
#include "dbcurve.h"
#include "gedblar.h"
#include "gept3dar.h"

// The curve's points up to, not including, the first one again of a closed curve. An unhandled
// kind prints "*** couldn't start iterator" and gives eIllegalEntityType; a curved segment gives
// eInvalidInput with the points gathered before it; a vertex that cannot be read gives its status
// with the points before it, so that no caller takes part of a curve for the whole of it.
Acad::ErrorStatus DvCurveToPoints(AcDbEntity* entity, AcGePoint3dArray& points);
// The same with the bulge of each vertex's segment, curved segments included.
Acad::ErrorStatus DvCurveToVertices(AcDbEntity* entity, AcGePoint3dArray& points, AcGeDoubleArray& bulges);

// The curve's start and end points by the curve's own queries; when they fail, for a 3D polyline
// from its vertices (the first vertex that opens starts it; it also ends a closed one, else the
// last vertex that opens ends it): the status of the last vertex opened. Any other curve whose
// queries fail prints "*** Unhandled entity!" and gives the query's status.
Acad::ErrorStatus DvCurveEndPoints(const AcDbCurve* curve, AcGePoint3d& start, AcGePoint3d& end);
