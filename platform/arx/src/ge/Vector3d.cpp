/*
 * Operations on 3D vectors: arithmetic, products, angles, normalisation, mirroring and
 * perpendiculars. Matrices apply through one product that uses only the 3x3 part, so transformBy,
 * setToProduct and rotateBy all ignore translation. The tolerance predicates go to the templates
 * shared with 2D vectors.
 */
#include <cmath>
#include <numbers>

#include "ArbitraryAxis.h"
#include "gemat3d.h"
#include "VectorTests.h"
#include "gevec3d.h"

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

AcGeVector3d& AcGeVector3d::operator+=(const AcGeVector3d& v) { return *this = *this + v; }
AcGeVector3d& AcGeVector3d::operator-=(const AcGeVector3d& v) { return *this = *this - v; }
AcGeVector3d& AcGeVector3d::operator*=(double s) { return *this = *this * s; }
AcGeVector3d& AcGeVector3d::operator/=(double s) { return *this = *this / s; }

AcGeVector3d& AcGeVector3d::set(double xx, double yy, double zz) {
  x = xx;
  y = yy;
  z = zz;
  return *this;
}

AcGeVector3d& AcGeVector3d::negate() { return *this = -*this; }

AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& v) {
  // Directions take no translation, so the fourth column and the bottom row are never read.
  const auto& e = mat.entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& mat) { return *this = mat * *this; }

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& v) { return *this = mat * v; }

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane) {
  // Reflects across the plane through the origin with this normal, so (1,2,3) mirrored with normal
  // (0,0,1) becomes (1,2,-3).
  const AcGeVector3d n = normalToPlane.normal();
  // A normal too short to normalise leaves the vector unchanged.
  if (n.isZeroLength()) return *this;
  return *this -= n * (2.0 * dotProduct(n));
}

double AcGeVector3d::length() const { return std::sqrt(lengthSqrd()); }

AcGeVector3d AcGeVector3d::crossProduct(const AcGeVector3d& v) const {
  return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  // The unsigned angle in [0, pi], from the length of the cross product and the dot product.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  const double unsignedAngle = angleTo(v);
  // The reference picks the turning sense. From X to Y with reference Z the cross is Z and the
  // angle is pi/2; with reference -Z it is 3pi/2. A perpendicular reference keeps the unsigned
  // angle.
  if (reference.dotProduct(crossProduct(v)) >= 0.0) return unsignedAngle;
  return 2.0 * std::numbers::pi - unsignedAngle;
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d unit(*this);
  return unit.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  // Discards the flag, so a too-short vector comes back unchanged.
  AcGe::ErrorCondition ignored;
  return normalize(tol, ignored);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag) {
  const double len = length();
  // A vector no longer than equalVector stays unchanged and is flagged k0This.
  if (len <= tol.equalVector()) {
    flag = AcGe::k0This;
    return *this;
  }
  flag = AcGe::kOk;
  return *this /= len;
}

AcGeVector3d AcGeVector3d::perpVector() const {
  // A zero vector has no perpendicular of its own, so the X axis is returned.
  if (isZeroLength()) return kXAxis;
  return duvrak::ge::arbitraryXAxis(normal());
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return duvrak::ge::isZeroLength(*this, tol); }

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const { return duvrak::ge::isUnitLength(*this, tol); }

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return duvrak::ge::isCodirectional(*this, v, tol);
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return duvrak::ge::isParallel(*this, v, tol);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return duvrak::ge::isPerpendicular(*this, v, tol);
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  return duvrak::ge::isEqual(*this, v, tol);
}
