// AcGePoint3d: a position in space.
#pragma once

#include "gepnt2d.h"
#include "gevec3d.h"

// A forward declaration is enough here, because this header takes the matrix only by reference.
class AcGeMatrix3d;

class AcGePoint3d {
 public:
  AcGePoint3d() = default;
  AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGePoint3d kOrigin;

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  // The difference of two points is the displacement from p to this point, not a point.
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  // Scaling about the origin.
  AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v);
  AcGePoint3d& operator-=(const AcGeVector3d& v);
  AcGePoint3d& operator*=(double s);
  AcGePoint3d& operator/=(double s);
  // Equality within the global tolerance.
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  // Index 0 selects x, index 1 selects y and every other index selects z.
  double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
  double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

  AcGePoint3d& set(double xx, double yy, double zz);
  // A point takes the whole affine map, translation column included, unlike a vector's
  // transformBy.
  AcGePoint3d& transformBy(const AcGeMatrix3d& mat);
  // Stores mat * p in this point, so a translation by (1, 2, 3) applied to the origin gives (1, 2,
  // 3).
  AcGePoint3d& setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p);
  // Right-handed turn by angle about the axis through wrtPoint.
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
  // Moves the point away from wrtPoint by the factor along the line through both points.
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);

  double distanceTo(const AcGePoint3d& p) const;
  bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  // The displacement from the origin to this point.
  AcGeVector3d asVector() const { return {x, y, z}; }
  // The (x, y) part, as a point of the XY plane.
  AcGePoint2d convert2d() const { return {x, y}; }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }
// The image of p under the matrix, taken as entry * (p, 1).
AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& p);
