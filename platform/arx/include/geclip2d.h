// AcGeClipBoundary2d: a closed boundary (a rectangle, or any simple polygon, convex or not) against
// which polygons are tested and clipped.
//
// Rule for touching: the boundary belongs to the region, within the global tolerance. A polygon is cut
// at every point where its edges meet the boundary; each piece lies inside, outside, or along the
// boundary, and pieces along the boundary count for neither side. So a polygon that touches the
// boundary or shares edges with it from within is all inside, one that does so from without is all
// outside, and a polygon equal to the boundary is inside.
#pragma once

#include <memory>

#include "geent2d.h"
#include "geintarr.h"
#include "gept2dar.h"

namespace duvrak::ge {
class PolygonRegion;
}

class AcGeClipBoundary2d : public AcGeEntity2d {
 public:
  // Not initialised: clipping reports AcGe::eNotInitialized until a set() succeeds.
  AcGeClipBoundary2d();
  AcGeClipBoundary2d(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB);
  explicit AcGeClipBoundary2d(const AcGePoint2dArray& clipBoundary);
  AcGeClipBoundary2d(const AcGeClipBoundary2d& other);
  AcGeClipBoundary2d& operator=(const AcGeClipBoundary2d& other);
  ~AcGeClipBoundary2d() override;

  AcGe::EntityId type() const override { return AcGe::kClipBoundary2d; }
  bool isKindOf(AcGe::EntityId entityType) const override;
  AcGeEntity2d* copy() const override;

  // The axis-aligned rectangle with these opposite corners.
  AcGe::ClipError set(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB);
  // A closed polygon (a last vertex equal to the first is allowed). eInvalidClipBoundary, leaving the
  // boundary unusable, for fewer than three distinct vertices, no area, or edges that cross or touch.
  AcGe::ClipError set(const AcGePoint2dArray& clipBoundary);

  // Clips the closed polygon of nInputVertices vertices. clipCondition tells where it lies:
  //  kAllSegmentsInside: clippedVertices is the polygon as given;
  //  kSegmentsIntersect: some pieces inside, some outside; clippedVertices is the clipped polygon when
  //    the boundary is convex, and empty for a concave boundary (whose clip may be several polygons);
  //  kAllSegmentsOutside...: clippedVertices is empty; ZeroWinds when the polygon does not go round
  //    the boundary, OddWinds or EvenWinds by the polygon's winding number around it;
  //  kInvalid: no vertices given.
  // The source labels, when asked for, give the index of the input edge each output edge lies on
  // (-1 along the boundary) for the inside and convex cases, and are empty otherwise.
  AcGe::ClipError clipPolygon(const AcGePoint2d* pRawVertices, int nInputVertices, AcGePoint2dArray& clippedVertices,
                              AcGe::ClipCondition& clipCondition,
                              AcGeIntArray* pClippedSegmentSourceLabel = nullptr) const;

 private:
  AcGe::ClipError mStatus = AcGe::eNotInitialized;
  std::shared_ptr<const duvrak::ge::PolygonRegion> mRegion;  // immutable, shared by copies
};
