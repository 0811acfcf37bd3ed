/*
 * Holds a clip region built from a closed ring of points and clips polygons against it, reporting
 * how the polygon's edges relate to the region. set checks that the ring is a simple polygon and
 * stores a status, which clipPolygon returns while the region is invalid. clipPolygon first
 * classifies the input edges against the region. Only when edges fall both inside and outside, and
 * the region is convex, does it clip one boundary edge at a time with Sutherland-Hodgman,
 * labelling each output vertex with the input edge that starts there.
 */
#include <algorithm>
#include <vector>

#include "PolygonRegion.h"
#include "geclip2d.h"

using duvrak::ge::PolygonRegion;

namespace {

double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

struct LabelledVertex {
  AcGePoint2d point;
  int label;  // the source edge of the output edge that starts here, -1 along the boundary
};

// Sutherland-Hodgman against one counter-clockwise convex boundary edge p-q.
std::vector<LabelledVertex> clipAgainstEdge(const std::vector<LabelledVertex>& polygon, const AcGePoint2d& p,
                                            const AcGePoint2d& q) {
  std::vector<LabelledVertex> result;
  const AcGeVector2d edge = q - p;
  // Points left of or on the edge count as inside, which is why the boundary must run
  // counter-clockwise.
  auto inside = [&](const AcGePoint2d& v) { return cross(edge, v - p) >= 0.0; };
  for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
    const LabelledVertex& current = polygon[i];
    const LabelledVertex& next = polygon[(i + 1) % n];
    const bool currentIn = inside(current.point), nextIn = inside(next.point);
    // An inside vertex keeps its label, because its output edge follows the same source edge until
    // a crossing.
    if (currentIn) result.push_back(current);
    if (currentIn != nextIn) {
      // a and b lie on opposite sides here, so a - b is not zero, and a / (a - b) is where the
      // polygon edge crosses; for example, a = 2 and b = -1 give the point two thirds of the way
      // to next.
      const double a = cross(edge, current.point - p), b = cross(edge, next.point - p);
      const AcGePoint2d crossing = current.point + (next.point - current.point) * (a / (a - b));
      // Leaving the boundary, the next output edge runs along it.
      result.push_back({crossing, currentIn ? -1 : current.label});
    }
  }
  return result;
}

}  // namespace

AcGeClipBoundary2d::AcGeClipBoundary2d() = default;

AcGeClipBoundary2d::AcGeClipBoundary2d(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB) {
  set(cornerA, cornerB);
}

AcGeClipBoundary2d::AcGeClipBoundary2d(const AcGePoint2dArray& clipBoundary) { set(clipBoundary); }

AcGeClipBoundary2d::AcGeClipBoundary2d(const AcGeClipBoundary2d& other) = default;
AcGeClipBoundary2d& AcGeClipBoundary2d::operator=(const AcGeClipBoundary2d& other) = default;
AcGeClipBoundary2d::~AcGeClipBoundary2d() = default;

bool AcGeClipBoundary2d::isKindOf(AcGe::EntityId entityType) const {
  return entityType == AcGe::kClipBoundary2d || AcGeEntity2d::isKindOf(entityType);
}

AcGeEntity2d* AcGeClipBoundary2d::copy() const { return new AcGeClipBoundary2d(*this); }

AcGe::ClipError AcGeClipBoundary2d::set(const AcGePoint2d& cornerA, const AcGePoint2d& cornerB) {
  // The corners are listed in ring order round the rectangle; either corner order works, because
  // clipPolygon reverses a clockwise region.
  AcGePoint2dArray corners(4);
  corners.append(cornerA);
  corners.append(AcGePoint2d(cornerB.x, cornerA.y));
  corners.append(cornerB);
  corners.append(AcGePoint2d(cornerA.x, cornerB.y));
  return set(corners);
}

AcGe::ClipError AcGeClipBoundary2d::set(const AcGePoint2dArray& clipBoundary) {
  auto region = std::make_shared<PolygonRegion>(std::vector<AcGePoint2d>(clipBoundary.begin(), clipBoundary.end()),
                                                AcGeContext::gTol.equalPoint());
  // An invalid ring clears the region and stores the error, so later clipPolygon calls return it.
  if (!region->isValidSimplePolygon()) {
    mRegion.reset();
    return mStatus = AcGe::eInvalidClipBoundary;
  }
  mRegion = std::move(region);
  return mStatus = AcGe::eOk;
}

AcGe::ClipError AcGeClipBoundary2d::clipPolygon(const AcGePoint2d* pRawVertices, int nInputVertices,
                                                AcGePoint2dArray& clippedVertices, AcGe::ClipCondition& clipCondition,
                                                AcGeIntArray* pClippedSegmentSourceLabel) const {
  // The outputs are cleared and the condition set to kInvalid first, so every early return leaves
  // them empty and undecided.
  clippedVertices.removeAll();
  if (pClippedSegmentSourceLabel) pClippedSegmentSourceLabel->removeAll();
  clipCondition = AcGe::kInvalid;
  if (mStatus != AcGe::eOk) return mStatus;
  // A null or empty polygon is no error, but the condition stays kInvalid and there is no output.
  if (pRawVertices == nullptr || nInputVertices <= 0) return AcGe::eOk;

  duvrak::ge::SegmentSides sides;
  // The modulo closes edge i back to vertex 0; scanning stops once both sides are seen, since
  // nothing more can change the case.
  for (int i = 0; i < nInputVertices && !(sides.inside && sides.outside); ++i) {
    const auto segment = mRegion->classifySegment(pRawVertices[i], pRawVertices[(i + 1) % nInputVertices]);
    sides.inside = sides.inside || segment.inside;
    sides.outside = sides.outside || segment.outside;
  }

  if (!sides.outside) {
    clipCondition = AcGe::kAllSegmentsInside;
    clippedVertices.appendList(pRawVertices, nInputVertices);
    // Edge i of an untouched polygon comes from input edge i.
    if (pClippedSegmentSourceLabel)
      for (int i = 0; i < nInputVertices; ++i) pClippedSegmentSourceLabel->append(i);
    return AcGe::eOk;
  }

  const std::vector<AcGePoint2d> polygon(pRawVertices, pRawVertices + nInputVertices);
  if (!sides.inside) {
    // With no edge inside, the boundary lies wholly inside or outside the polygon; the winding
    // number round one boundary vertex tells which, and how often it is wound.
    const int winding = duvrak::ge::windingNumber(polygon, mRegion->vertices().front());
    clipCondition = winding == 0       ? AcGe::kAllSegmentsOutsideZeroWinds
                    : winding % 2 != 0 ? AcGe::kAllSegmentsOutsideOddWinds
                                       : AcGe::kAllSegmentsOutsideEvenWinds;
    return AcGe::eOk;
  }

  clipCondition = AcGe::kSegmentsIntersect;
  // A non-convex region is classified but not clipped, so the output stays empty.
  if (!mRegion->isConvex()) return AcGe::eOk;
  std::vector<LabelledVertex> clipped;
  for (int i = 0; i < nInputVertices; ++i) clipped.push_back({pRawVertices[i], i});
  std::vector<AcGePoint2d> boundary = mRegion->vertices();
  // clipAgainstEdge treats the left side as inside, so a clockwise ring is reversed first.
  if (mRegion->signedArea() < 0.0) std::reverse(boundary.begin(), boundary.end());
  // An empty result means the polygon has been clipped away entirely, so the remaining boundary
  // edges are skipped.
  for (std::size_t i = 0, n = boundary.size(); i < n && !clipped.empty(); ++i)
    clipped = clipAgainstEdge(clipped, boundary[i], boundary[(i + 1) % n]);
  for (const LabelledVertex& vertex : clipped) {
    clippedVertices.append(vertex.point);
    if (pClippedSegmentSourceLabel) pClippedSegmentSourceLabel->append(vertex.label);
  }
  return AcGe::eOk;
}
