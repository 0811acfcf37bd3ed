/*
 * Builds a planar graph from the finite input segments once, then answers region queries by
 * scanning its faces. regionAround keeps the smallest bounded face that truly encloses the point
 * and joins its half-edge shapes into a loop. For islands, it tests the outer face of each other
 * connected piece against that outline.
 */
#include "cadhost/boundary/Arrangement.h"

#include <algorithm>
#include <iterator>

namespace duvrak::host::boundary {

namespace {

// Segments with coordinates that are no numbers (a damaged drawing) take no part.
std::vector<PlanSegment> finiteSegments(const std::vector<PlanSegment>& segments) {
  std::vector<PlanSegment> finite;
  finite.reserve(segments.size());
  std::copy_if(segments.begin(), segments.end(), std::back_inserter(finite),
               [](const PlanSegment& segment) { return segment.isFinite(); });
  return finite;
}

}  // namespace

Arrangement::Arrangement(const std::vector<PlanSegment>& segments, double tolerance)
    : mTolerance(tolerance), mGraph(finiteSegments(segments), tolerance) {}

std::vector<PlanSegment> Arrangement::chainOf(const PlanarGraph::Face& face) const {
  std::vector<PlanSegment> chain;
  chain.reserve(face.halfEdges.size());
  for (int halfEdge : face.halfEdges) chain.push_back(mGraph.halfEdgeShape(halfEdge));
  return chain;
}

std::optional<Region> Arrangement::regionAround(const AcGePoint2d& point, bool withIslands) const {
  const std::vector<PlanarGraph::Face>& faces = mGraph.faces();
  const PlanarGraph::Face* found = nullptr;
  for (const PlanarGraph::Face& face : faces) {
    if (face.area <= 0.0 || !face.box.contains(point)) continue;
    // A face no smaller than the best so far is skipped before the costly enclosure test, which
    // leaves the smallest enclosing face.
    if (found != nullptr && found->area <= face.area) continue;
    if (encloses(chainOf(face), point, mTolerance)) found = &face;
  }
  // Also reached when the point lies within the tolerance of a face's curves, since encloses then
  // fails for that face.
  if (found == nullptr) return std::nullopt;

  Region region;
  const std::vector<PlanSegment> outline = chainOf(*found);
  region.outer = joinedLoop(outline, mTolerance);
  region.box = found->box;
  if (!withIslands) return region;
  for (int component = 0; component < mGraph.componentCount(); ++component) {
    if (component == found->component) continue;
    const PlanarGraph::Face& outer = faces[mGraph.outerFaceOf(component)];
    // Box test first: a piece whose outer box misses the region's box cannot lie inside it.
    if (!found->box.overlaps(outer.box)) continue;
    // Pieces do not cross: one of its points tells whether the whole piece lies inside.
    const std::vector<PlanSegment> chain = chainOf(outer);
    if (encloses(outline, chain.front().start(), mTolerance)) {
      region.islands.push_back(joinedLoop(chain, mTolerance));
    }
  }
  return region;
}

}  // namespace duvrak::host::boundary
