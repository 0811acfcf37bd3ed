#include "RingNesting.h"

#include <algorithm>
#include <cmath>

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

// A grid over the rings' extents, about one cell per ring: each cell lists the rings whose extents
// reach it, so that the rings whose extents can hold a given ring are those listed in the cell of
// its lower-left corner.
class RingGrid {
 public:
  explicit RingGrid(const std::vector<Box>& boxes) {
    m_extent = boxes.front();
    for (const Box& box : boxes) {
      m_extent.minX = std::min(m_extent.minX, box.minX);
      m_extent.minY = std::min(m_extent.minY, box.minY);
      m_extent.maxX = std::max(m_extent.maxX, box.maxX);
      m_extent.maxY = std::max(m_extent.maxY, box.maxY);
    }
    m_side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(boxes.size()))));
    m_cells.resize(static_cast<std::size_t>(m_side) * static_cast<std::size_t>(m_side));
    for (std::size_t ring = 0; ring < boxes.size(); ++ring) {
      const Box& box = boxes[ring];
      for (int row = rowOf(box.minY); row <= rowOf(box.maxY); ++row) {
        for (int column = columnOf(box.minX); column <= columnOf(box.maxX); ++column) {
          m_cells[cellIndex(column, row)].push_back(ring);
        }
      }
    }
  }

  // The rings whose extents reach the point's cell.
  const std::vector<std::size_t>& near(double x, double y) const { return m_cells[cellIndex(columnOf(x), rowOf(y))]; }

 private:
  // The cell of a coordinate along one axis; a coordinate that is no finite number goes to the
  // first cell.
  static int clampedIndex(double at, double from, double to, int count) {
    const double place = (at - from) / (to - from) * count;
    if (!(place >= 0.0)) return 0;
    if (place >= count) return count - 1;
    return static_cast<int>(place);
  }
  int columnOf(double x) const { return clampedIndex(x, m_extent.minX, m_extent.maxX, m_side); }
  int rowOf(double y) const { return clampedIndex(y, m_extent.minY, m_extent.maxY, m_side); }
  std::size_t cellIndex(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_side) + static_cast<std::size_t>(column);
  }

  Box m_extent{};
  int m_side = 1;
  std::vector<std::vector<std::size_t>> m_cells;
};

}  // namespace

std::vector<int> ringNestingDepths(const AcGePoint2dArray& points, const std::vector<RingSpan>& rings) {
  const std::size_t count = rings.size();
  std::vector<int> depths(count, 0);
  if (count < 2) return depths;
  std::vector<Box> boxes;
  boxes.reserve(count);
  double extent = 0.0;
  for (const RingSpan& ring : rings) {
    boxes.push_back(boxOf(points, ring));
    const Box& box = boxes.back();
    extent = std::max({extent, std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)});
  }
  const double tolerance = 1e-9 * std::max(1.0, extent);

  const RingGrid grid(boxes);
  for (std::size_t ring = 0; ring < count; ++ring) {
    for (const std::size_t other : grid.near(boxes[ring].minX, boxes[ring].minY)) {
      if (other != ring && boxes[other].holds(boxes[ring]) &&
          liesInside(points, rings[ring], rings[other], tolerance)) {
        ++depths[ring];
      }
    }
  }
  return depths;
}
