#include "cadhost/boundary/BoundaryLoop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace duvrak::host::boundary {

namespace {

// Whether `second`, which starts where `first` ends, continues the same line or arc.
bool continues(const PlanSegment& first, const PlanSegment& second, double tolerance) {
  if (first.isArc() != second.isArc()) return false;
  if (!first.isArc()) {
    const AcGeVector2d along = first.end() - first.start();
    const double lengthSquared = along.lengthSqrd();
    if (lengthSquared == 0.0 || (second.end() - first.end()).dotProduct(along) <= 0.0) return false;
    // Distance of the far end from the first segment's carrier.
    const AcGeVector2d offset = second.end() - first.start();
    return std::abs(along.x * offset.y - along.y * offset.x) / std::sqrt(lengthSquared) <= tolerance;
  }
  return (first.sweep() > 0.0) == (second.sweep() > 0.0) && first.center().distanceTo(second.center()) <= tolerance &&
         std::abs(first.radius() - second.radius()) <= tolerance &&
         std::abs(first.sweep() + second.sweep()) <= std::numbers::pi + 1e-9;
}

PlanSegment joined(const PlanSegment& first, const PlanSegment& second) {
  if (!first.isArc()) return PlanSegment(first.start(), second.end());
  return PlanSegment(first.start(), second.end(), std::tan((first.sweep() + second.sweep()) / 4.0));
}

bool leftmostFirst(const AcGePoint2d& a, const AcGePoint2d& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

}  // namespace

double BoundaryLoop::area() const {
  double total = 0.0;
  for (const PlanSegment& segment : segments()) {
    total +=
        (segment.start().x * segment.end().y - segment.end().x * segment.start().y) / 2.0 + segment.areaBeyondChord();
  }
  return total;
}

std::vector<PlanSegment> BoundaryLoop::segments() const {
  std::vector<PlanSegment> result;
  result.reserve(vertices.size());
  for (std::size_t index = 0; index < vertices.size(); ++index) {
    result.emplace_back(vertices[index], vertices[(index + 1) % vertices.size()],
                        index < bulges.size() ? bulges[index] : 0.0);
  }
  return result;
}

BoundaryLoop joinedLoop(const std::vector<PlanSegment>& chain, double tolerance) {
  BoundaryLoop loop;
  const std::size_t count = chain.size();
  if (count == 0) return loop;
  // Start at a corner, so that no run of one line or arc is cut by the start.
  std::size_t start = 0;
  for (std::size_t index = 0; index < count; ++index) {
    if (!continues(chain[(index + count - 1) % count], chain[index], tolerance)) {
      start = index;
      break;
    }
  }
  std::vector<PlanSegment> merged;
  for (std::size_t step = 0; step < count; ++step) {
    const PlanSegment& segment = chain[(start + step) % count];
    if (!merged.empty() && continues(merged.back(), segment, tolerance)) {
      merged.back() = joined(merged.back(), segment);
    } else {
      merged.push_back(segment);
    }
  }
  const auto first = std::min_element(merged.begin(), merged.end(), [](const PlanSegment& a, const PlanSegment& b) {
    return leftmostFirst(a.start(), b.start());
  });
  std::rotate(merged.begin(), first, merged.end());
  for (const PlanSegment& segment : merged) {
    loop.vertices.push_back(segment.start());
    loop.bulges.push_back(segment.bulge());
  }
  return loop;
}

namespace {

// Calls visit(start, end, middle) for the pieces of the segment that never turn back in Y: a line
// whole, an arc cut where it passes its circle's top or bottom (`middle`: the piece's middle point).
template <class Visit>
void forEachPieceMonotoneInY(const PlanSegment& segment, Visit&& visit) {
  if (!segment.isArc()) {
    visit(segment.start(), segment.end(), segment.pointAt(0.5));
    return;
  }
  double cuts[4] = {0.0, 0.0, 0.0, 0.0};
  int count = 1;
  for (const double side : {1.0, -1.0}) {
    const double at = segment.fractionOf(segment.center() + AcGeVector2d(0.0, side * segment.radius()));
    if (at > 0.0 && at < 1.0) cuts[count++] = at;
  }
  if (count == 3 && cuts[2] < cuts[1]) std::swap(cuts[1], cuts[2]);
  cuts[count++] = 1.0;
  for (int piece = 0; piece + 1 < count; ++piece) {
    visit(segment.pointAt(cuts[piece]), segment.pointAt(cuts[piece + 1]),
          segment.pointAt((cuts[piece] + cuts[piece + 1]) / 2.0));
  }
}

}  // namespace

bool encloses(const std::vector<PlanSegment>& chain, const AcGePoint2d& point, double tolerance) {
  // Even-odd count of the crossings of the ray from the point towards +X; each piece counts its
  // lower end and not its upper one, so a ray through a vertex counts once.
  bool inside = false;
  for (const PlanSegment& segment : chain) {
    if (segment.distanceTo(point) <= tolerance) return false;
    forEachPieceMonotoneInY(segment, [&](const AcGePoint2d& from, const AcGePoint2d& to, const AcGePoint2d& middle) {
      if ((from.y > point.y) == (to.y > point.y)) return;
      double x = from.x + (point.y - from.y) * (to.x - from.x) / (to.y - from.y);
      if (segment.isArc()) {  // where the ray meets the circle, on the piece's side of it
        const AcGePoint2d& center = segment.center();
        const double rise = point.y - center.y;
        const double across = std::sqrt(std::max(0.0, segment.radius() * segment.radius() - rise * rise));
        x = middle.x >= center.x ? center.x + across : center.x - across;
      }
      if (point.x < x) inside = !inside;
    });
  }
  return inside;
}

}  // namespace duvrak::host::boundary
