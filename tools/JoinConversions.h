// The polyline join's conversions of a curve into the polyline that can take other curves'
// vertices, and its vertex adders. A conversion makes the new polyline with the source's general
// properties and puts it in the source's place (handOverTo, keeping Xdata and the extension
// dictionary): eObjectToBeDeleted then means that the new polyline holds the source's id and
// handle, open as the source was, and the caller deletes the source. The source is open for write.
#pragma once

#include "acadstrc.h"
#include "dbents.h"
#include "dbpl.h"
#include "gedblar.h"
#include "gepnt2d.h"
#include "gept3dar.h"

// A light-weight polyline through the line's end points (or the arc's, with the arc's bulge), in
// the curve's plane; room for `reserve` vertices.
Acad::ErrorStatus lineToLwPoly(AcDbLine* line, AcDbPolyline*& polyline, unsigned int reserve);
Acad::ErrorStatus arcToLwPoly(AcDbArc* arc, AcDbPolyline*& polyline, unsigned int reserve);
// A simple 3D polyline through the line's end points.
Acad::ErrorStatus lineTo3dPoly(AcDbLine* line, AcDb3dPolyline*& polyline);
// A simple 3D polyline through the light-weight polyline's vertices, closed when it is;
// eIllegalEntityType for a polyline with arcs.
Acad::ErrorStatus lwPolyTo3dPoly(AcDbPolyline* source, AcDb3dPolyline*& polyline);

// The world points 0 .. n-2 (at start) or 1 .. n-1 (at the end) of another curve whose point n-1
// (at start) or 0 (at the end) is the polyline's first or last vertex, each with the bulge of the
// segment starting there, in the polyline's own coordinates. At the end the bulge of the first
// segment goes to the polyline's last vertex `lastVertex`, which becomes the last one added.
Acad::ErrorStatus add2dPolyVertices(AcDb2dPolyline* polyline, const AcGePoint3dArray& points,
                                    const AcGeDoubleArray& bulges, bool atStart, AcDbObjectId& lastVertex);
Acad::ErrorStatus add3dPolyVertices(AcDb3dPolyline* polyline, const AcGePoint3dArray& points, bool atStart);

// The world point in the coordinates of the plane with the normal; planar: without its height.
AcGePoint3d wcsToEcs(const AcGePoint3d& point, const AcGeVector3d& normal);
AcGePoint2d planar(const AcGePoint3d& point, const AcGeVector3d& normal);
