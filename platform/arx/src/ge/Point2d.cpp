/*
 * Point arithmetic for 2D points. The compound operators reuse the binary ones, and rotating,
 * scaling and comparing all work on the vector from a reference point.
 */
#include <cmath>

#include "gepnt2d.h"

const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

AcGePoint2d& AcGePoint2d::operator+=(const AcGeVector2d& v) { return *this = *this + v; }
AcGePoint2d& AcGePoint2d::operator-=(const AcGeVector2d& v) { return *this = *this - v; }
AcGePoint2d& AcGePoint2d::operator*=(double s) { return *this = *this * s; }
AcGePoint2d& AcGePoint2d::operator/=(double s) { return *this = *this / s; }

AcGePoint2d& AcGePoint2d::set(double xx, double yy) {
  x = xx;
  y = yy;
  return *this;
}

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
  // Rotates about wrtPoint by turning the offset from it counter-clockwise, so (2,0) rotated by
  // pi/2 about (1,0) gives about (1,1).
  return *this = wrtPoint + (*this - wrtPoint).rotateBy(angle);
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const { return (*this - p).length(); }

bool AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
