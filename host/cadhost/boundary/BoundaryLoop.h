// A closed boundary as a light-weight polyline holds it: vertices, each with the bulge of the
// segment that starts there (the last one closing back to the first).
#pragma once

#include <vector>

#include "cadhost/boundary/PlanSegment.h"
#include "gepnt2d.h"

namespace duvrak::host::boundary {

struct BoundaryLoop {
  std::vector<AcGePoint2d> vertices;
  std::vector<double> bulges;

  // Signed: positive when the loop runs counter-clockwise; arcs count.
  double area() const;
  std::vector<PlanSegment> segments() const;
};

// The loop of a closed chain of segments (each starting where the one before ends): consecutive
// pieces of one straight line, or of one circle in one sense up to half a turn, become one segment,
// and the loop starts at its leftmost corner (the lowest of those).
BoundaryLoop joinedLoop(const std::vector<PlanSegment>& chain, double tolerance);

// True when the point lies inside the closed chain and farther than the tolerance from it.
bool encloses(const std::vector<PlanSegment>& chain, const AcGePoint2d& point, double tolerance);

}  // namespace duvrak::host::boundary
