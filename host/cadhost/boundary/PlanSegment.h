// One piece of a boundary curve in the plan: a straight segment, or a circular arc given, as a
// polyline gives it, by its two ends and its bulge (the tangent of a quarter of the included
// angle, positive counter-clockwise). Arcs of the arrangement turn at most half a circle.
#pragma once

#include <cstddef>
#include <vector>

#include "gepnt2d.h"
#include "gevec2d.h"

namespace duvrak::host::boundary {

struct PlanBox {
  double minX, minY, maxX, maxY;

  bool contains(const AcGePoint2d& point) const {
    return minX <= point.x && point.x <= maxX && minY <= point.y && point.y <= maxY;
  }
  bool overlaps(const PlanBox& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  // True when `inner` lies inside this box, off its border.
  bool strictlyContains(const PlanBox& inner) const {
    return minX < inner.minX && inner.maxX < maxX && minY < inner.minY && inner.maxY < maxY;
  }
  PlanBox inflated(double margin) const { return {minX - margin, minY - margin, maxX + margin, maxY + margin}; }
  void extend(const PlanBox& other);
};

class PlanSegment {
 public:
  PlanSegment(const AcGePoint2d& start, const AcGePoint2d& end, double bulge = 0.0);

  const AcGePoint2d& start() const { return mStart; }
  const AcGePoint2d& end() const { return mEnd; }
  double bulge() const { return mBulge; }
  bool isArc() const { return mBulge != 0.0; }
  // False for a segment with a coordinate that is no number (or infinite).
  bool isFinite() const;

  // Arcs only: centre, radius, the direction from the centre to the start, and the signed
  // included angle (positive counter-clockwise).
  const AcGePoint2d& center() const { return mCenter; }
  double radius() const { return mRadius; }
  double startAngle() const { return mStartAngle; }
  double sweep() const { return mSweep; }

  double length() const;
  PlanBox box() const;

  // The point at `fraction` (0 the start, 1 the end) of the way along.
  AcGePoint2d pointAt(double fraction) const;
  // The fraction of the way along of a point on (or near) the segment; for an arc, of the point's
  // direction from the centre, slightly below 0 or above 1 for points just off the ends.
  double fractionOf(const AcGePoint2d& point) const;
  // The nearest point of the segment.
  AcGePoint2d closestPoint(const AcGePoint2d& point) const;
  double distanceTo(const AcGePoint2d& point) const { return point.distanceTo(closestPoint(point)); }

  // The piece between two fractions (from < to), ending at the given points (the fractions'
  // points, or points a snap moved within the tolerance).
  PlanSegment piece(double from, double to, const AcGePoint2d& pieceStart, const AcGePoint2d& pieceEnd) const;
  // The same curve run the other way.
  PlanSegment reversed() const { return PlanSegment(mEnd, mStart, -mBulge); }

  // The direction of travel at the start (unit), and the signed curvature (positive when the
  // curve turns left), which orders curves leaving a point in the same direction.
  AcGeVector2d startDirection() const;
  double curvature() const;

  // The area between the chord and the arc, signed as the shoelace sum counts an outline that
  // runs counter-clockwise (positive for an arc bulging to the right of its direction).
  double areaBeyondChord() const;

 private:
  AcGePoint2d mStart;
  AcGePoint2d mEnd;
  double mBulge;
  AcGePoint2d mCenter;
  double mRadius = 0.0;
  double mStartAngle = 0.0;
  double mSweep = 0.0;
};

// The segments of an arc of centre, radius and start angle turning `sweep` (signed, up to a full
// turn), each turning at most half a circle.
void appendArcSegments(const AcGePoint2d& center, double radius, double startAngle, double sweep,
                       std::vector<PlanSegment>& segments);
// The segments of a polyline outline: vertex i to i + 1 with bulge i, closing back to the first
// vertex when `closed`; arcs beyond half a circle are cut in two, segments with no length skipped.
void appendPolylineSegments(const std::vector<AcGePoint2d>& points, const std::vector<double>& bulges, bool closed,
                            std::vector<PlanSegment>& segments);

}  // namespace duvrak::host::boundary
