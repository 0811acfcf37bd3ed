/*
 * Gives curves a closure test on their start and end points, and a distance measured through
 * closestPointTo.
 */
#include "gecurv2d.h"

bool AcGeCurve2d::isClosed(const AcGeTol& tol) const {
  AcGePoint2d start, end;
  return hasStartPoint(start) && hasEndPoint(end) && start.isEqualTo(end, tol);
}

double AcGeCurve2d::distanceTo(const AcGePoint2d& point, const AcGeTol& tol) const {
  return point.distanceTo(closestPointTo(point, tol));
}
