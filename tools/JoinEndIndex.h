// The end points of the polyline join's curves, for finding the curves that touch a curve's ends
// without comparing it with every other: a hash grid of cubic cells wider than the tolerance of
// point equality, so that a point's equals lie in its own cell or in the next ones. Each cell keeps
// its records in order, so the lowest touching record is found without walking the whole cell,
// however many curves end there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "gepnt3d.h"

class JoinEndIndex {
 public:
  // Room for records 0 .. count - 1, none present yet. The tolerance is the global one of point
  // equality, read once.
  explicit JoinEndIndex(size_t count);

  // The record's end points replace those it had.
  void place(size_t record, const AcGePoint3d& start, const AcGePoint3d& end);
  void remove(size_t record);

  // The smallest present record from `first` on, other than `except`, whose start or end equals
  // `a` or `b` (AcGePoint3d::isEqualTo with the global tolerance).
  std::optional<size_t> firstTouching(const AcGePoint3d& a, const AcGePoint3d& b, size_t first, size_t except) const;

 private:
  // A coordinate's place on one axis: the number of its cell, or, far from the origin where
  // neighbouring values lie further apart than the tolerance, the value itself.
  struct AxisKey {
    int64_t value;
    bool exact;
    bool operator==(const AxisKey& other) const = default;
  };
  struct Cell {
    AxisKey x, y, z;
    bool operator==(const Cell& other) const = default;
  };
  struct CellHash {
    size_t operator()(const Cell& cell) const;
  };
  struct Ends {
    AcGePoint3d start;
    AcGePoint3d end;
    bool present = false;
  };
  // The keys on one axis that a value's equals may have, as a range of cell numbers or one exact key.
  struct AxisReach {
    AxisKey low;
    int64_t high;
  };

  AxisKey keyOf(double value) const;
  AxisReach reachOf(double value) const;
  int64_t cellNumber(double value) const;
  // The point's cell; none for a point with a coordinate that is not finite, which equals nothing.
  std::optional<Cell> cellOf(const AcGePoint3d& point) const;
  void addTo(const AcGePoint3d& point, size_t record);
  void removeFrom(const AcGePoint3d& point, size_t record);
  // Lowers `best` to the lowest matching record in the cell, when there is one below it.
  void lookIn(const Cell& cell, const AcGePoint3d& point, size_t first, size_t except,
              std::optional<size_t>& best) const;
  // Lowers `best` to every matching record near the point.
  void lookAround(const AcGePoint3d& point, size_t first, size_t except, std::optional<size_t>& best) const;

  double m_reach;      // beyond the tolerance, for the rounding of the distance
  double m_cellSize;   // at least the tolerance, so a reach spans one or two cells
  double m_exactFrom;  // from this magnitude on, values within the tolerance are the same value
  std::vector<Ends> m_ends;
  std::unordered_map<Cell, std::set<size_t>, CellHash> m_cells;
};
