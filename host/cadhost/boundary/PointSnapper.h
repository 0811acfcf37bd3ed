// Gives points that lie within the tolerance of one another the same vertex: a hash of cells twice
// as wide as the tolerance, each vertex filed under every cell its tolerance square meets (one to
// four), so that a point looks in its own cell only. The first point of a vertex stays its
// position (ends of curves are given first, so they win over computed crossings).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gepnt2d.h"

namespace duvrak::host::boundary {

class PointSnapper {
 public:
  // `expectedPoints` sizes the hash.
  PointSnapper(double tolerance, std::size_t expectedPoints);

  // The vertex of the point: the nearest one already within the tolerance, else a new one.
  int vertexOf(const AcGePoint2d& point);
  const AcGePoint2d& position(int vertex) const { return mPositions[vertex]; }
  const std::vector<AcGePoint2d>& positions() const { return mPositions; }

 private:
  struct Cell {
    std::int64_t column, row;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    std::size_t operator()(const Cell& cell) const {
      std::uint64_t mixed =
          static_cast<std::uint64_t>(cell.column) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(cell.row);
      mixed ^= mixed >> 31;
      mixed *= 0xBF58476D1CE4E5B9ULL;
      return static_cast<std::size_t>(mixed ^ (mixed >> 29));
    }
  };
  Cell cellOf(const AcGePoint2d& point) const;

  double mTolerance;
  std::vector<AcGePoint2d> mPositions;
  std::unordered_map<Cell, std::vector<int>, CellHash> mCells;
};

}  // namespace duvrak::host::boundary
