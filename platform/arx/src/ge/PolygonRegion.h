// The closed region of a simple polygon (convex or not), and where points and segments lie with
// respect to it. Distances up to the tolerance count as on the boundary.
#pragma once

#include <vector>

#include "EdgeIndex.h"
#include "gepnt2d.h"

namespace duvrak::ge {

enum class Side { kInside, kBoundary, kOutside };

// Which sides the pieces of a segment visit, once it is cut wherever it meets the boundary. A piece
// that runs along the boundary visits neither.
struct SegmentSides {
  bool inside = false;
  bool outside = false;
};

class PolygonRegion {
 public:
  // Repeated consecutive vertices and a closing vertex equal to the first are dropped.
  PolygonRegion(const std::vector<AcGePoint2d>& vertices, double tolerance);

  // At least three distinct vertices, a non-zero area, and no edge meeting another except its two
  // neighbours at their shared vertices.
  bool isValidSimplePolygon() const;
  bool isConvex() const;
  // Positive when the vertices run counter-clockwise.
  double signedArea() const;
  const std::vector<AcGePoint2d>& vertices() const { return mEdges.vertices(); }

  Side classify(const AcGePoint2d& point) const;
  SegmentSides classifySegment(const AcGePoint2d& a, const AcGePoint2d& b) const;

 private:
  bool edgesMeetIllegally(int first, int second) const;

  double mTolerance;
  EdgeIndex mEdges;
};

// The winding number of a closed ring around a point (not on it).
int windingNumber(const std::vector<AcGePoint2d>& ring, const AcGePoint2d& point);

}  // namespace duvrak::ge
