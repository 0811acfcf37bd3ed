// An axis-aligned rectangle in plan (world X and Y): the shape the spatial index files entities
// under and the shape of a pick box or a selection window.
#pragma once

#include <algorithm>
#include <optional>

#include "dbextents.h"
#include "gepnt2d.h"

namespace duvrak::db {

struct PlanBox {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;

  // The plan of a valid box; nothing for an empty one.
  static std::optional<PlanBox> of(const AcDbExtents& extents) {
    if (!extents.isValidExtents()) return std::nullopt;
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    return PlanBox{low.x, low.y, high.x, high.y};
  }
  // The rectangle of two opposite corners, in any order.
  static PlanBox ofCorners(const AcGePoint2d& a, const AcGePoint2d& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  // The square of half-side `halfSide` about the point.
  static PlanBox around(const AcGePoint2d& point, double halfSide) {
    return {point.x - halfSide, point.y - halfSide, point.x + halfSide, point.y + halfSide};
  }

  // Shares at least a point (the border included) with the other box.
  bool meets(const PlanBox& other) const {
    return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
  }
  bool contains(const PlanBox& other) const {
    return minX <= other.minX && other.maxX <= maxX && minY <= other.minY && other.maxY <= maxY;
  }
  bool containsPoint(double x, double y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
  PlanBox unitedWith(const PlanBox& other) const {
    return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
            std::max(maxY, other.maxY)};
  }
  // Half the perimeter: the size measure of the tree's insertion cost (it stays meaningful for the
  // flat boxes of horizontal lines and the empty ones of points, where an area would be zero).
  double halfPerimeter() const { return (maxX - minX) + (maxY - minY); }
  double centerX() const { return 0.5 * (minX + maxX); }
  double centerY() const { return 0.5 * (minY + maxY); }

  bool operator==(const PlanBox&) const = default;
};

}  // namespace duvrak::db
