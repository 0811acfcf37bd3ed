/*
 * Builds a closed polygon region from a vertex list, tidied by cleanRing and held in an EdgeIndex
 * that reports the edges near a box. Validity, convexity and area read the stored vertices.
 * classify counts ray crossings among the edges the index returns, and classifySegment cuts a
 * segment where it meets those edges and classifies the middle of each piece. One tolerance
 * decides both which vertices merge and what counts as boundary.
 */
#include "PolygonRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gelnsg2d.h"

namespace duvrak::ge {

namespace {

double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

double distanceToSegment(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b) {
  return p.distanceTo(AcGeLineSeg2d(a, b).closestPointTo(p));
}

// Keeps a vertex only when it is farther than the tolerance from the last kept one, then drops
// closing vertices that lie near the first. [(0,0),(1,0),(1,0),(1,1),(0,0)] becomes three
// vertices.
std::vector<AcGePoint2d> cleanRing(const std::vector<AcGePoint2d>& vertices, double tolerance) {
  std::vector<AcGePoint2d> ring;
  ring.reserve(vertices.size());
  for (const AcGePoint2d& p : vertices)
    if (ring.empty() || ring.back().distanceTo(p) > tolerance) ring.push_back(p);
  while (ring.size() > 1 && ring.back().distanceTo(ring.front()) <= tolerance) ring.pop_back();
  return ring;
}

// Where segment a-b (direction d, squared length dd) passes the point, as a parameter of a-b.
double projectParam(const AcGePoint2d& point, const AcGePoint2d& a, const AcGeVector2d& d, double dd) {
  return (point - a).dotProduct(d) / dd;
}

}  // namespace

PolygonRegion::PolygonRegion(const std::vector<AcGePoint2d>& vertices, double tolerance)
    : mTolerance(tolerance), mEdges(cleanRing(vertices, tolerance)) {}

double PolygonRegion::signedArea() const {
  const auto& v = vertices();
  double twiceArea = 0.0;
  for (std::size_t i = 0, n = v.size(); i < n; ++i) {
    const AcGePoint2d& p = v[i];
    const AcGePoint2d& q = v[(i + 1) % n];
    // Shoelace sum with every vertex measured from v[0], which keeps the products small for
    // far-off coordinates without changing the area; a counter-clockwise unit square gives 1.
    twiceArea += (p.x - v[0].x) * (q.y - v[0].y) - (q.x - v[0].x) * (p.y - v[0].y);
  }
  return twiceArea / 2.0;
}

bool PolygonRegion::isConvex() const {
  const auto& v = vertices();
  const std::size_t n = v.size();
  bool positive = false, negative = false;
  for (std::size_t i = 0; i < n; ++i) {
    // A straight turn counts neither way, so collinear vertices keep a polygon convex.
    const double turn = cross(v[(i + 1) % n] - v[i], v[(i + 2) % n] - v[(i + 1) % n]);
    positive = positive || turn > 0.0;
    negative = negative || turn < 0.0;
  }
  return !(positive && negative);
}

// Neighbouring edges share a vertex and may only fold back onto each other illegally; other edges
// may not come within the tolerance of each other at all.
bool PolygonRegion::edgesMeetIllegally(int first, int second) const {
  const int n = mEdges.edgeCount();
  const AcGePoint2d &a = mEdges.edgeStart(first), &b = mEdges.edgeEnd(first);
  const AcGePoint2d &c = mEdges.edgeStart(second), &d = mEdges.edgeEnd(second);
  if ((first + 1) % n == second)
    return distanceToSegment(d, a, b) <= mTolerance || distanceToSegment(a, c, d) <= mTolerance;
  if ((second + 1) % n == first)
    return distanceToSegment(b, c, d) <= mTolerance || distanceToSegment(c, a, b) <= mTolerance;
  // Strictly opposite signs on both sides mean a proper crossing; touching and collinear cases
  // fall through to the endpoint distances below.
  const double d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
  const double d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
  if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0)))
    return true;
  return distanceToSegment(a, c, d) <= mTolerance || distanceToSegment(b, c, d) <= mTolerance ||
         distanceToSegment(c, a, b) <= mTolerance || distanceToSegment(d, a, b) <= mTolerance;
}

bool PolygonRegion::isValidSimplePolygon() const {
  const int n = mEdges.edgeCount();
  if (n < 3) return false;
  if (std::fabs(signedArea()) <= mTolerance * mTolerance) return false;
  for (int edge = 0; edge < n; ++edge) {
    bool meets = false;
    // The index returns only edges near this edge's box, and other > edge tests each pair once.
    // The visit cannot be stopped, so meets only accumulates.
    mEdges.visitEdgesNear(Box2d::around(mEdges.edgeStart(edge), mEdges.edgeEnd(edge), mTolerance),
                          [&](int other) { meets = meets || (other > edge && edgesMeetIllegally(edge, other)); });
    if (meets) return false;
  }
  return true;
}

// Crossing number along the ray to +X, each edge taken half-open in Y so that a vertex on the ray
// counts once; a point within the tolerance of an edge is on the boundary.
Side PolygonRegion::classify(const AcGePoint2d& point) const {
  bool onBoundary = false, inside = false;
  // The box spans y plus or minus the tolerance, from just left of the point to +infinity. It
  // therefore holds every edge the ray can cross and every edge near the point.
  const Box2d ray{point.x - mTolerance, point.y - mTolerance, std::numeric_limits<double>::infinity(),
                  point.y + mTolerance};
  mEdges.visitEdgesNear(ray, [&](int edge) {
    const AcGePoint2d &a = mEdges.edgeStart(edge), &b = mEdges.edgeEnd(edge);
    if (distanceToSegment(point, a, b) <= mTolerance) onBoundary = true;
    // Ends on opposite sides of the point's horizontal make b.y differ from a.y, so the division
    // never has a zero divisor and horizontal edges never count.
    if ((a.y > point.y) != (b.y > point.y)) {
      const double x = a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x > point.x) inside = !inside;
    }
  });
  if (onBoundary) return Side::kBoundary;
  return inside ? Side::kInside : Side::kOutside;
}

// Cuts the segment at every parameter where it meets the boundary (crossings, and the ends of the
// edges it touches or runs along), then classifies the middle of each piece.
SegmentSides PolygonRegion::classifySegment(const AcGePoint2d& a, const AcGePoint2d& b) const {
  SegmentSides sides;
  const AcGeVector2d d = b - a;
  const double dd = d.lengthSqrd();
  // A segment no longer than the tolerance is classified as its start point; a boundary result
  // leaves both flags false.
  if (std::sqrt(dd) <= mTolerance) {
    const Side side = classify(a);
    sides.inside = side == Side::kInside;
    sides.outside = side == Side::kOutside;
    return sides;
  }
  std::vector<double> cuts{0.0, 1.0};
  mEdges.visitEdgesNear(Box2d::around(a, b, mTolerance), [&](int edge) {
    const AcGePoint2d &c = mEdges.edgeStart(edge), &e = mEdges.edgeEnd(edge);
    // Edge ends near the segment cut it where they project onto it, which covers edges that touch
    // the segment or run along it.
    for (const AcGePoint2d* end : {&c, &e})
      if (distanceToSegment(*end, a, b) <= mTolerance) cuts.push_back(projectParam(*end, a, d, dd));
    const AcGeVector2d f = e - c;
    const double denominator = cross(d, f);
    if (denominator == 0.0) return;
    const double t = cross(c - a, f) / denominator;
    const double u = cross(c - a, d) / denominator;
    if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0) cuts.push_back(t);
  });
  // Projections near a or b can fall just outside 0..1. For (-1,0.5)-(2,0.5) over the unit square
  // the cuts are 0, 1/3, 2/3 and 1, and the middles classify as outside, inside and outside.
  for (double& t : cuts) t = std::clamp(t, 0.0, 1.0);
  std::sort(cuts.begin(), cuts.end());
  for (std::size_t i = 1; i < cuts.size() && !(sides.inside && sides.outside); ++i) {
    if (cuts[i] - cuts[i - 1] <= 0.0) continue;
    const Side side = classify(a + d * ((cuts[i - 1] + cuts[i]) / 2.0));
    sides.inside = sides.inside || side == Side::kInside;
    sides.outside = sides.outside || side == Side::kOutside;
  }
  return sides;
}

int windingNumber(const std::vector<AcGePoint2d>& ring, const AcGePoint2d& point) {
  int winding = 0;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
    const AcGePoint2d &a = ring[i], &b = ring[(i + 1) % n];
    const double side = cross(b - a, point - a);
    // An upward edge with the point strictly to its left adds one, and a downward edge with the
    // point strictly to its right subtracts one. A counter-clockwise square around its centre
    // gives 1.
    if (a.y <= point.y && b.y > point.y && side > 0.0)
      ++winding;
    else if (a.y > point.y && b.y <= point.y && side < 0.0)
      --winding;
  }
  return winding;
}

}  // namespace duvrak::ge
