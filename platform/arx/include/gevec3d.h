// AcGeVector3d: a displacement or direction in space.
#pragma once

#include "gegbl.h"
#include "gevec2d.h"

class AcGeMatrix3d;

class AcGeVector3d {
 public:
  AcGeVector3d() = default;
  AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGeVector3d kIdentity;  // the zero vector
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v);
  AcGeVector3d& operator-=(const AcGeVector3d& v);
  AcGeVector3d& operator*=(double s);
  AcGeVector3d& operator/=(double s);
  // Equality within the global tolerance.
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
  double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

  AcGeVector3d& set(double xx, double yy, double zz);
  AcGeVector3d& negate();
  // Linear part of the matrix only: a direction does not move with a translation.
  AcGeVector3d& transformBy(const AcGeMatrix3d& mat);
  AcGeVector3d& setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& v);
  // Right-handed turn about axis (which need not be a unit vector).
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
  // Reflection in the plane through the origin with this normal.
  AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);

  double length() const;
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const;
  // Unsigned angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector3d& v) const;
  // Angle from this vector to v turning right-handedly about reference, in [0, 2pi): angleTo(v) when
  // reference . (this x v) >= 0, else 2pi minus it.
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;

  // The unit vector of the same direction; a vector shorter than the tolerance stays as it is.
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
  AcGeVector3d& normalize(const AcGeTol& tol, AcGe::ErrorCondition& flag);
  // A unit vector perpendicular to this one: the X axis that the arbitrary-axis rule gives this
  // vector taken as a normal.
  AcGeVector3d perpVector() const;
  // The (x, y) part.
  AcGeVector2d convert2d() const { return {x, y}; }

  bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Directions compared as unit vectors; a zero-length vector is parallel or perpendicular to nothing.
  bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& v);
