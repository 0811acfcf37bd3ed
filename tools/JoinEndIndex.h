// The end points of the polyline join's curves, for finding the curves that touch a curve's ends
// without comparing it with every other: a hash grid of cells at least as wide as the tolerance
// of point equality, so that a point's equals lie in its own cell or in the next ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gepnt3d.h"

class JoinEndIndex {
 public:
  // Room for records 0 .. count - 1, none present yet.
  explicit JoinEndIndex(size_t count);

  // The record's end points replace those it had.
  void place(size_t record, const AcGePoint3d& start, const AcGePoint3d& end);
  void remove(size_t record);

  // The smallest present record from `first` on, other than `except`, whose start or end equals
  // `a` or `b` (AcGePoint3d::isEqualTo with the global tolerance).
  std::optional<size_t> firstTouching(const AcGePoint3d& a, const AcGePoint3d& b, size_t first, size_t except) const;

 private:
  struct Cell {
    int64_t x;
    int64_t y;
    bool operator==(const Cell& other) const { return x == other.x && y == other.y; }
  };
  struct CellHash {
    size_t operator()(const Cell& cell) const;
  };
  struct Ends {
    AcGePoint3d start;
    AcGePoint3d end;
    bool present = false;
  };

  int64_t cellCoordinate(double value) const;
  Cell cellOf(const AcGePoint3d& point) const;
  void addTo(const Cell& cell, size_t record);
  void removeFrom(const Cell& cell, size_t record);
  // Lowers `best` to every matching record near the point.
  void lookAround(const AcGePoint3d& point, size_t first, size_t except, std::optional<size_t>& best) const;

  double m_tolerance;
  double m_cellSize;
  std::vector<Ends> m_ends;
  std::unordered_map<Cell, std::vector<size_t>, CellHash> m_cells;
};
