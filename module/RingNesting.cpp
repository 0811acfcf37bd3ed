#include "RingNesting.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

struct Box {
  double minX, minY, maxX, maxY;

  bool holds(const Box& other) const {
    return minX <= other.minX && minY <= other.minY && maxX >= other.maxX && maxY >= other.maxY;
  }
};

Box boxOf(const AcGePoint2dArray& points, const RingSpan& ring) {
  Box box{points[ring.first].x, points[ring.first].y, points[ring.first].x, points[ring.first].y};
  for (int at = ring.first + 1; at <= ring.last; ++at) {
    box.minX = std::min(box.minX, points[at].x);
    box.minY = std::min(box.minY, points[at].y);
    box.maxX = std::max(box.maxX, points[at].x);
    box.maxY = std::max(box.maxY, points[at].y);
  }
  return box;
}

enum class Place { Inside, Outside, OnSide };

// Where the point lies against the closed ring: on a side (within `tolerance`), else inside or
// outside by the crossings of a ray towards +x.
Place placeOf(const AcGePoint2d& point, const AcGePoint2dArray& points, const RingSpan& ring, double tolerance) {
  bool inside = false;
  for (int at = ring.first; at < ring.last; ++at) {
    const AcGePoint2d& a = points[at];
    const AcGePoint2d& b = points[at + 1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const double cross = dx * (point.y - a.y) - dy * (point.x - a.x);
    const double along = dx * (point.x - a.x) + dy * (point.y - a.y);
    if (length == 0.0) {
      if (point.distanceTo(a) <= tolerance) return Place::OnSide;
      continue;
    }
    if (std::fabs(cross) <= tolerance * length && along >= -tolerance * length &&
        along <= length * length + tolerance * length) {
      return Place::OnSide;
    }
    if ((a.y > point.y) != (b.y > point.y)) {
      const double crossingX = a.x + (point.y - a.y) * dx / dy;
      if (crossingX > point.x) inside = !inside;
    }
  }
  return inside ? Place::Inside : Place::Outside;
}

// Whether `inner` lies inside `outer`: the first of inner's points, then of its sides' midpoints,
// that is not on outer's sides decides. Rings that do not cross need no more.
bool liesInside(const AcGePoint2dArray& points, const RingSpan& inner, const RingSpan& outer, double tolerance) {
  for (int at = inner.first; at <= inner.last; ++at) {
    const Place place = placeOf(points[at], points, outer, tolerance);
    if (place != Place::OnSide) return place == Place::Inside;
  }
  for (int at = inner.first; at < inner.last; ++at) {
    const AcGePoint2d middle((points[at].x + points[at + 1].x) / 2, (points[at].y + points[at + 1].y) / 2);
    const Place place = placeOf(middle, points, outer, tolerance);
    if (place != Place::OnSide) return place == Place::Inside;
  }
  return false;
}

}  // namespace

std::vector<int> ringNestingDepths(const AcGePoint2dArray& points, const std::vector<RingSpan>& rings) {
  const std::size_t count = rings.size();
  std::vector<int> depths(count, 0);
  std::vector<Box> boxes;
  boxes.reserve(count);
  double extent = 0.0;
  for (const RingSpan& ring : rings) {
    boxes.push_back(boxOf(points, ring));
    const Box& box = boxes.back();
    extent = std::max({extent, std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)});
  }
  const double tolerance = 1e-9 * std::max(1.0, extent);

  // A sweep across x: the rings whose extents reach the current ring's left edge are the only
  // ones that can hold it or lie inside it.
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&boxes](std::size_t a, std::size_t b) { return boxes[a].minX < boxes[b].minX; });
  std::vector<std::size_t> active;
  for (const std::size_t current : order) {
    const Box& box = boxes[current];
    std::erase_if(active, [&](std::size_t other) { return boxes[other].maxX < box.minX; });
    for (const std::size_t other : active) {
      if (boxes[other].holds(box) && liesInside(points, rings[current], rings[other], tolerance)) ++depths[current];
      if (box.holds(boxes[other]) && liesInside(points, rings[other], rings[current], tolerance)) ++depths[other];
    }
    active.push_back(current);
  }
  return depths;
}
