/*
 * Point arithmetic for 3D points, including applying a 4x4 matrix to a point. transformBy,
 * setToProduct and rotateBy all pass through that one product, while scaleBy and distanceTo work
 * on the offset vector from a reference point.
 */
#include <cmath>

#include "gemat3d.h"
#include "gepnt3d.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d& AcGePoint3d::operator+=(const AcGeVector3d& v) { return *this = *this + v; }
AcGePoint3d& AcGePoint3d::operator-=(const AcGeVector3d& v) { return *this = *this - v; }
AcGePoint3d& AcGePoint3d::operator*=(double s) { return *this = *this * s; }
AcGePoint3d& AcGePoint3d::operator/=(double s) { return *this = *this / s; }

AcGePoint3d& AcGePoint3d::set(double xx, double yy, double zz) {
  x = xx;
  y = yy;
  z = zz;
  return *this;
}

// A projective last row divides by w, as a homogeneous point would; an affine matrix has w = 1.
AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& p) {
  const auto& e = mat.entry;
  AcGePoint3d result(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                     e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                     e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
  // The bottom row gives the homogeneous weight, and w = 0 leaves the result undivided. With a
  // bottom row of (0,0,1,0) and z = 2, w is 2 and every coordinate is halved.
  const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  if (w != 1.0 && w != 0.0) result /= w;
  return result;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& mat) { return *this = mat * *this; }

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p) { return *this = mat * p; }

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis, wrtPoint));
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
  // Moves the point along its offset from wrtPoint, so (3,0,0) scaled by 2 about (1,0,0) becomes
  // (5,0,0).
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}
