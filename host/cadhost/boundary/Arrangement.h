// The arrangement of a set of plan segments (lines and arcs): the closed region around a point,
// as the boundary command makes it.
//
// The region is the smallest bounded face of the planar graph (PlanarGraph.h) holding the point.
// Its islands are the outlines of the other connected pieces lying inside it, nested ones
// included (a piece inside the hole of an island is an island too). The outer boundary runs
// counter-clockwise and each island clockwise, as the region's edge runs around its inside.
// Islands come in the order of the segments: a piece counts from its first segment.
#pragma once

#include <optional>
#include <vector>

#include "cadhost/boundary/BoundaryLoop.h"
#include "cadhost/boundary/PlanarGraph.h"
#include "cadhost/boundary/PlanSegment.h"

namespace duvrak::host::boundary {

struct Region {
  BoundaryLoop outer;
  std::vector<BoundaryLoop> islands;
  PlanBox box{};  // the outer boundary's extents
};

class Arrangement {
 public:
  Arrangement(const std::vector<PlanSegment>& segments, double tolerance);

  // The region around the point; nothing when no closed boundary surrounds it or the point lies
  // on a curve (within the tolerance).
  std::optional<Region> regionAround(const AcGePoint2d& point, bool withIslands) const;

 private:
  std::vector<PlanSegment> chainOf(const PlanarGraph::Face& face) const;

  double mTolerance;
  PlanarGraph mGraph;
};

}  // namespace duvrak::host::boundary
