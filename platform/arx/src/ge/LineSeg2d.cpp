/*
 * Models a straight segment by its two end points, with parameter 0 at the start and 1 at the end.
 * Projection, closest point and on-segment tests rest on paramOf and evalPoint. intersectWith
 * solves for both segments' parameters at once and widens their [0, 1] bounds by the point
 * tolerance.
 */
#include <algorithm>
#include <cmath>

#include "gelnsg2d.h"

namespace {

double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

}  // namespace

AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint)
    : mStart(startPoint), mEnd(endPoint) {}

bool AcGeLineSeg2d::isKindOf(AcGe::EntityId entityType) const {
  return entityType == AcGe::kLineSeg2d || entityType == AcGe::kLinearEnt2d || AcGeCurve2d::isKindOf(entityType);
}

AcGeEntity2d* AcGeLineSeg2d::copy() const { return new AcGeLineSeg2d(*this); }

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint) {
  mStart = startPoint;
  mEnd = endPoint;
  return *this;
}

AcGePoint2d AcGeLineSeg2d::midPoint() const { return evalPoint(0.5); }

AcGeVector2d AcGeLineSeg2d::direction() const {
  const AcGeVector2d d = mEnd - mStart;
  const double len = d.length();
  // A zero-length segment has no direction and gives the zero vector.
  return len == 0.0 ? AcGeVector2d() : d / len;
}

bool AcGeLineSeg2d::hasStartPoint(AcGePoint2d& startPoint) const {
  startPoint = mStart;
  return true;
}

bool AcGeLineSeg2d::hasEndPoint(AcGePoint2d& endPoint) const {
  endPoint = mEnd;
  return true;
}

double AcGeLineSeg2d::length() const { return mStart.distanceTo(mEnd); }

double AcGeLineSeg2d::paramOf(const AcGePoint2d& point) const {
  const AcGeVector2d d = mEnd - mStart;
  const double lengthSqrd = d.lengthSqrd();
  // This projects onto the segment's line, so points beyond the ends give parameters outside [0,
  // 1]; a zero-length segment gives 0.
  return lengthSqrd == 0.0 ? 0.0 : (point - mStart).dotProduct(d) / lengthSqrd;
}

AcGePoint2d AcGeLineSeg2d::evalPoint(double param) const { return mStart + (mEnd - mStart) * param; }

AcGePoint2d AcGeLineSeg2d::closestPointTo(const AcGePoint2d& point, const AcGeTol&) const {
  return evalPoint(std::clamp(paramOf(point), 0.0, 1.0));
}

bool AcGeLineSeg2d::isOn(const AcGePoint2d& point, const AcGeTol& tol) const {
  return point.distanceTo(closestPointTo(point)) <= tol.equalPoint();
}

AcGeBoundBlock2d AcGeLineSeg2d::boundBlock() const { return {mStart, mEnd}; }

bool AcGeLineSeg2d::intersectWith(const AcGeLineSeg2d& other, AcGePoint2d& intersection, const AcGeTol& tol) const {
  const AcGeVector2d d1 = mEnd - mStart;
  const AcGeVector2d d2 = other.mEnd - other.mStart;
  const double len1 = d1.length(), len2 = d2.length();
  // A segment shrunk to a point meets the other where that point lies on it.
  if (len1 <= tol.equalPoint() || len2 <= tol.equalPoint()) {
    const AcGeLineSeg2d& point = len1 <= tol.equalPoint() ? *this : other;
    const AcGeLineSeg2d& line = len1 <= tol.equalPoint() ? other : *this;
    if (!line.isOn(point.mStart, tol)) return false;
    intersection = point.mStart;
    return true;
  }
  const double denominator = cross(d1, d2);
  // The cross product is len1 * len2 times the sine of the angle between the segments, so this
  // compares that sine with equalVector; parallel and collinear segments report no point.
  if (std::fabs(denominator) <= tol.equalVector() * len1 * len2) return false;
  const AcGeVector2d offset = other.mStart - mStart;
  // Example: (0,0)-(2,0) against (1,-1)-(1,1) gives denominator 4, offset (1,-1) and t = u = 0.5,
  // so they meet at (1,0).
  const double t = cross(offset, d2) / denominator;
  const double u = cross(offset, d1) / denominator;
  // Dividing the point tolerance by a length turns it into parameter slack, so near misses at the
  // ends still count and are clamped onto the segment.
  const double slack1 = tol.equalPoint() / len1, slack2 = tol.equalPoint() / len2;
  if (t < -slack1 || t > 1.0 + slack1 || u < -slack2 || u > 1.0 + slack2) return false;
  intersection = evalPoint(std::clamp(t, 0.0, 1.0));
  return true;
}
