#include "cadhost/boundary/SegmentContacts.h"

#include <cmath>

namespace duvrak::host::boundary {

namespace {

double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// Points of the (unbounded) carriers of the two segments where they meet; the caller keeps those
// that lie on both segments.
void lineWithLine(const PlanSegment& a, const PlanSegment& b, std::vector<AcGePoint2d>& candidates) {
  const AcGeVector2d r = a.end() - a.start();
  const AcGeVector2d s = b.end() - b.start();
  const double denominator = cross(r, s);
  // Parallel carriers meet only where an end of one lies on the other (found apart).
  if (std::abs(denominator) <= 1e-12 * r.length() * s.length()) return;
  const double t = cross(b.start() - a.start(), s) / denominator;
  candidates.push_back(a.start() + r * t);
}

void lineWithCircle(const PlanSegment& line, const AcGePoint2d& center, double radius, double tolerance,
                    std::vector<AcGePoint2d>& candidates) {
  const AcGeVector2d direction = line.end() - line.start();
  const double squared = direction.lengthSqrd();
  if (squared == 0.0) return;
  const AcGePoint2d foot = line.start() + direction * ((center - line.start()).dotProduct(direction) / squared);
  const double offset = foot.distanceTo(center);
  if (offset > radius + tolerance) return;
  const double half = offset < radius ? std::sqrt(radius * radius - offset * offset) : 0.0;
  if (half <= tolerance) {  // touching, or as good as touching
    candidates.push_back(foot);
    return;
  }
  const AcGeVector2d unit = direction / std::sqrt(squared);
  candidates.push_back(foot + unit * half);
  candidates.push_back(foot - unit * half);
}

void circleWithCircle(const PlanSegment& a, const PlanSegment& b, double tolerance,
                      std::vector<AcGePoint2d>& candidates) {
  const AcGeVector2d between = b.center() - a.center();
  const double distance = between.length();
  const double r1 = a.radius();
  const double r2 = b.radius();
  // One circle: the arcs meet where the ends of one lie on the other (found apart).
  if (distance <= tolerance) return;
  if (distance > r1 + r2 + tolerance || distance < std::abs(r1 - r2) - tolerance) return;
  const AcGeVector2d unit = between / distance;
  const double along = (distance * distance + r1 * r1 - r2 * r2) / (2.0 * distance);
  const double squaredHeight = r1 * r1 - along * along;
  const double height = squaredHeight > 0.0 ? std::sqrt(squaredHeight) : 0.0;
  const AcGePoint2d base = a.center() + unit * along;
  if (height <= tolerance) {  // touching
    candidates.push_back(base);
    return;
  }
  candidates.push_back(base + unit.perpVector() * height);
  candidates.push_back(base - unit.perpVector() * height);
}

}  // namespace

void appendContacts(const PlanSegment& a, const PlanSegment& b, double tolerance, std::vector<AcGePoint2d>& points) {
  std::vector<AcGePoint2d> candidates;
  if (!a.isArc() && !b.isArc()) {
    lineWithLine(a, b, candidates);
  } else if (!a.isArc()) {
    lineWithCircle(a, b.center(), b.radius(), tolerance, candidates);
  } else if (!b.isArc()) {
    lineWithCircle(b, a.center(), a.radius(), tolerance, candidates);
  } else {
    circleWithCircle(a, b, tolerance, candidates);
  }
  // A touching point found from the carriers may sit a little off the curves: twice the tolerance.
  for (const AcGePoint2d& candidate : candidates) {
    if (a.distanceTo(candidate) <= 2.0 * tolerance && b.distanceTo(candidate) <= 2.0 * tolerance) {
      points.push_back(candidate);
    }
  }
  for (const AcGePoint2d& end : {a.start(), a.end()}) {
    if (b.distanceTo(end) <= tolerance) points.push_back(end);
  }
  for (const AcGePoint2d& end : {b.start(), b.end()}) {
    if (a.distanceTo(end) <= tolerance) points.push_back(end);
  }
}

}  // namespace duvrak::host::boundary
