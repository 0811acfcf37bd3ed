// The current user coordinate system of the working drawing as new entities see it: its angle in
// the world XY plane, its Z axis (the normal of new planar entities) and its points in world
// coordinates.
#pragma once

#include "gepnt3d.h"
#include "gevec3d.h"

// The angle of the UCS X axis (UCSXDIR) in the world XY plane, in [0, 2pi), plus `angle`, reduced
// modulo 2pi (the remainder keeps the sign of the sum).
double DvUcsAngle(double angle);

// UCS X axis cross UCS Y axis; the world Z axis without a working drawing.
AcGeVector3d DvUcsNormal();

// A UCS point in world coordinates; the point itself without a working drawing.
AcGePoint3d DvUcsToWcsPoint(const AcGePoint3d& point);
