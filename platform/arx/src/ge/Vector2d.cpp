/*
 * Operations on 2D vectors: in-place arithmetic, rotation, angles and normalisation. The tolerance
 * predicates are handed to the templates shared with 3D vectors.
 */
#include <cmath>
#include <numbers>

#include "VectorTests.h"
#include "gevec2d.h"

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

AcGeVector2d& AcGeVector2d::operator+=(const AcGeVector2d& v) { return *this = *this + v; }
AcGeVector2d& AcGeVector2d::operator-=(const AcGeVector2d& v) { return *this = *this - v; }
AcGeVector2d& AcGeVector2d::operator*=(double s) { return *this = *this * s; }
AcGeVector2d& AcGeVector2d::operator/=(double s) { return *this = *this / s; }

AcGeVector2d& AcGeVector2d::set(double xx, double yy) {
  x = xx;
  y = yy;
  return *this;
}

AcGeVector2d& AcGeVector2d::negate() { return *this = -*this; }

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Counter-clockwise rotation, so (1,0) turned by pi/2 becomes about (0,1).
  return set(x * c - y * s, x * s + y * c);
}

double AcGeVector2d::length() const { return std::hypot(x, y); }

double AcGeVector2d::angle() const {
  // The zero vector has no direction and reports angle 0.
  if (x == 0.0 && y == 0.0) return 0.0;
  const double a = std::atan2(y, x);
  // atan2 gives (-pi, pi], and shifting the negatives puts the result in [0, 2pi), so (0,-1) gives
  // 3pi/2.
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
  // The unsigned angle in [0, pi], taken from the cross and dot products through atan2, which
  // stays accurate near 0 and pi where acos would not.
  return std::atan2(std::fabs(x * v.y - y * v.x), dotProduct(v));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  AcGeVector2d unit(*this);
  return unit.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
  // Discards the flag, so a too-short vector comes back unchanged.
  AcGe::ErrorCondition ignored;
  return normalize(tol, ignored);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag) {
  const double len = length();
  // A vector no longer than equalVector is left unchanged and flagged k0This, rather than divided
  // by a near-zero length.
  if (len <= tol.equalVector()) {
    flag = AcGe::k0This;
    return *this;
  }
  flag = AcGe::kOk;
  return *this /= len;
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return duvrak::ge::isZeroLength(*this, tol); }

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const { return duvrak::ge::isUnitLength(*this, tol); }

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return duvrak::ge::isCodirectional(*this, v, tol);
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return duvrak::ge::isParallel(*this, v, tol);
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return duvrak::ge::isPerpendicular(*this, v, tol);
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return duvrak::ge::isEqual(*this, v, tol);
}
