// Geometry the entity classes share: entity coordinate systems (the plane of a normal), the exact
// extents of arcs and bulged segments lying in such a plane, and how directions, angles and
// normals in a plane move under a transformation.
#pragma once

#include "dbextents.h"
#include "gearc2d.h"
#include "gemat3d.h"
#include "gepnt2d.h"
#include "gepnt3d.h"
#include "gevec3d.h"

namespace duvrak::db {

// The angle brought into [0, 2pi).
double normalizedAngle(double angle);

// A normal an entity can take: not of zero length.
bool isUsableNormal(const AcGeVector3d& normal);
// The unit normal; the Z axis for a zero vector.
AcGeVector3d unitNormal(const AcGeVector3d& normal);
// Entity coordinates of the plane of the normal to world coordinates.
AcGeMatrix3d planeMatrix(const AcGeVector3d& normal);

// The unit X and Y axes of the entity coordinate system of the normal (arbitrary-axis rule).
AcGeVector3d planeXAxis(const AcGeVector3d& normal);
AcGeVector3d planeYAxis(const AcGeVector3d& normal);

// The world direction at this angle in the plane of the normal, and the angle of a world
// direction (projected onto that plane).
AcGeVector3d directionInPlane(double angle, const AcGeVector3d& normal);
double angleInPlane(const AcGeVector3d& direction, const AcGeVector3d& normal);

// Entity coordinates (plane x, y and elevation z) to world coordinates, and back.
AcGePoint3d planeToWorld(const AcGeVector3d& normal, const AcGePoint3d& planePoint);
AcGePoint3d worldToPlane(const AcGeVector3d& normal, const AcGePoint3d& worldPoint);

// The normal of the plane after the transformation, oriented so that the plane's turning sense
// is kept (a mirror turns the normal over); the normal itself when the transformation flattens the
// plane.
AcGeVector3d transformedNormal(const AcGeMatrix3d& transform, const AcGeVector3d& normal);

// The extrusion direction of an entity and its thickness as the transformation moves them.
void transformExtrusion(const AcGeMatrix3d& transform, AcGeVector3d& normal, double& thickness);

// Whether the transformation keeps shapes (rotation, translation, reflection and one scale for
// all directions): circles stay circles.
bool keepsShapes(const AcGeMatrix3d& transform);

// Adds the arc of the circle about `center` (entity coordinates of the plane of `planeToWorld`),
// from startAngle counter-clockwise to endAngle: its end points and the points where it reaches
// its extremes in world X, Y and Z. Equal angles make a full circle. Exact for any affine
// planeToWorld, a scaled or sheared one included.
void addArcExtents(AcDbExtents& extents, const AcGeMatrix3d& planeToWorld, const AcGePoint3d& center, double radius,
                   double startAngle, double endAngle);

// The same for a planar arc at the elevation.
void addArcExtents(AcDbExtents& extents, const AcGeMatrix3d& planeToWorld, const AcGeCircArc2d& arc, double elevation);

// Adds a polyline segment from `from` to `to` at the elevation: straight for a zero bulge (or equal
// end points), else the arc of that bulge.
void addBulgeSegmentExtents(AcDbExtents& extents, const AcGeMatrix3d& planeToWorld, const AcGePoint2d& from,
                            const AcGePoint2d& to, double bulge, double elevation);

// The arc a bulge makes between two points; false for a straight segment.
bool arcOfBulge(const AcGePoint2d& from, const AcGePoint2d& to, double bulge, AcGeCircArc2d& arc);

// Takes in the geometry moved along the normal by the thickness (an extruded entity).
void addThickness(AcDbExtents& extents, const AcGeVector3d& normal, double thickness);

}  // namespace duvrak::db
