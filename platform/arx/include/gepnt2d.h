// AcGePoint2d: a position in the plane.
#pragma once

#include "gevec2d.h"

class AcGePoint2d {
 public:
  // Both coordinates start at zero through their member initialisers, so a default point is the
  // origin.
  AcGePoint2d() = default;
  AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  // The difference of two points is the displacement from p to this point, e.g. (3, 4) - (1, 1)
  // gives the vector (2, 3).
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  // Scaling about the origin.
  AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
  AcGePoint2d operator/(double s) const { return {x / s, y / s}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v);
  AcGePoint2d& operator-=(const AcGeVector2d& v);
  AcGePoint2d& operator*=(double s);
  AcGePoint2d& operator/=(double s);
  // Equality within the global tolerance.
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
  // Uses the same global tolerance as ==, so the two operators always give opposite answers.
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
  // Index 0 selects x and every other index selects y, so index 5 also reads y.
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGePoint2d& set(double xx, double yy);
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
  AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

  double distanceTo(const AcGePoint2d& p) const;
  bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d asVector() const { return {x, y}; }

  double x = 0.0;
  double y = 0.0;
};

// Lets the factor come first; 2 * p gives the same point as p * 2.
inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }
