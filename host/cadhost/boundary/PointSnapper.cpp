/*
 * Snaps points to shared vertices through a hash grid. vertexOf looks in the point's own cell for
 * the nearest vertex within the tolerance. Failing that, it makes a new vertex, filed in every
 * cell its tolerance square meets. A vertex's position never moves once made.
 */
#include "cadhost/boundary/PointSnapper.h"

#include <algorithm>
#include <cmath>

namespace duvrak::host::boundary {

PointSnapper::PointSnapper(double tolerance, std::size_t expectedPoints) : mTolerance(tolerance) {
  mPositions.reserve(expectedPoints);
  mCells.reserve(expectedPoints * 2);
}

namespace {

// The cell number of a coordinate; far beyond the tolerance's reach all numbers are one.
std::int64_t cellNumber(double coordinate, double side) {
  constexpr double kLimit = 4.0e18;
  // The bound keeps the floored value inside std::int64_t before the cast.
  return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / side), -kLimit, kLimit));
}

}  // namespace

PointSnapper::Cell PointSnapper::cellOf(const AcGePoint2d& point) const {
  const double side = 2.0 * mTolerance;
  return {cellNumber(point.x, side), cellNumber(point.y, side)};
}

int PointSnapper::vertexOf(const AcGePoint2d& point) {
  int nearest = -1;
  // Starting at the tolerance and comparing with <=, a vertex exactly the tolerance away still
  // matches. Among equal distances, the one later in the cell's list wins.
  double nearestDistance = mTolerance;
  if (const auto found = mCells.find(cellOf(point)); found != mCells.end()) {
    for (int vertex : found->second) {
      const double distance = mPositions[vertex].distanceTo(point);
      if (distance <= nearestDistance) {
        nearest = vertex;
        nearestDistance = distance;
      }
    }
  }
  if (nearest >= 0) return nearest;
  const int vertex = static_cast<int>(mPositions.size());
  mPositions.push_back(point);
  // Any point within the tolerance of this vertex lies inside its square, so that point's cell is
  // one of those filed here.
  const Cell low = cellOf({point.x - mTolerance, point.y - mTolerance});
  const Cell high = cellOf({point.x + mTolerance, point.y + mTolerance});
  for (std::int64_t column = low.column; column <= high.column; ++column) {
    for (std::int64_t row = low.row; row <= high.row; ++row) mCells[{column, row}].push_back(vertex);
  }
  return vertex;
}

}  // namespace duvrak::host::boundary
