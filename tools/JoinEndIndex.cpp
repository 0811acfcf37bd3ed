#include "JoinEndIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "gegbl.h"

namespace {

// Cells this many tolerances wide: a point's equals are almost always in its own cell.
constexpr double kCellsPerTolerance = 16.0;
// The reach of a look-up, in tolerances: the computed distance of two equal points may round below
// the tolerance although their coordinates lie a little further apart.
constexpr double kReachPerTolerance = 2.0;
// From 2^55 tolerances on, neighbouring doubles lie more than four tolerances apart, so points equal
// within the tolerance have the same coordinate; exact keys start at twice that, which keeps cell
// numbers below 2^52 and leaves no pair of equal values on either side of the border.
const double kExactFromPerTolerance = std::ldexp(1.0, 56);
// The tolerance the grid takes lies between these. Points closer than the smallest are equal
// whatever the tolerance, since the squares in their distance underflow to zero; a tolerance beyond
// the largest exceeds any drawing, and the grid's numbers stay finite.
constexpr double kSmallestTolerance = 1.0e-150;
constexpr double kLargestTolerance = 1.0e300;

uint64_t mix(uint64_t value) {
  value ^= value >> 31;
  value *= 0xBF58476D1CE4E5B9ULL;
  return value ^ (value >> 29);
}

}  // namespace

size_t JoinEndIndex::CellHash::operator()(const Cell& cell) const {
  uint64_t hash = 0;
  for (const AxisKey& key : {cell.x, cell.y, cell.z}) {
    hash = mix(hash * 0x9E3779B97F4A7C15ULL + static_cast<uint64_t>(key.value) + (key.exact ? 1 : 0));
  }
  return static_cast<size_t>(hash);
}

JoinEndIndex::JoinEndIndex(size_t count) : m_ends(count) {
  m_cells.reserve(2 * count);
  const double given = AcGeContext::gTol.equalPoint();
  const double tolerance = given > kSmallestTolerance ? std::min(given, kLargestTolerance) : kSmallestTolerance;
  m_reach = tolerance * kReachPerTolerance;
  m_cellSize = tolerance * kCellsPerTolerance;
  m_exactFrom = tolerance * kExactFromPerTolerance;
}

// Cells are centred on the multiples of their width: a round coordinate and its equals then lie in
// one cell, and a look-up mostly reads that one.
int64_t JoinEndIndex::cellNumber(double value) const {
  return static_cast<int64_t>(std::floor(value / m_cellSize + 0.5));
}

JoinEndIndex::AxisKey JoinEndIndex::keyOf(double value) const {
  if (std::fabs(value) < m_exactFrom) return {cellNumber(value), false};
  return {std::bit_cast<int64_t>(value), true};
}

JoinEndIndex::AxisReach JoinEndIndex::reachOf(double value) const {
  const AxisKey key = keyOf(value);
  if (key.exact) return {key, key.value};
  return {{cellNumber(value - m_reach), false}, cellNumber(value + m_reach)};
}

std::optional<JoinEndIndex::Cell> JoinEndIndex::cellOf(const AcGePoint3d& point) const {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return std::nullopt;
  return Cell{keyOf(point.x), keyOf(point.y), keyOf(point.z)};
}

void JoinEndIndex::addTo(const AcGePoint3d& point, size_t record) {
  if (const std::optional<Cell> cell = cellOf(point)) m_cells[*cell].insert(record);
}

// A cell left empty stays: the ends of the join move to points that are already in the index, so
// the cells never outnumber the first end points, and keeping them spares their making again.
void JoinEndIndex::removeFrom(const AcGePoint3d& point, size_t record) {
  const std::optional<Cell> cell = cellOf(point);
  if (!cell) return;
  const auto found = m_cells.find(*cell);
  if (found != m_cells.end()) found->second.erase(record);
}

void JoinEndIndex::place(size_t record, const AcGePoint3d& start, const AcGePoint3d& end) {
  remove(record);
  m_ends[record] = {start, end, true};
  addTo(start, record);
  addTo(end, record);
}

void JoinEndIndex::remove(size_t record) {
  Ends& ends = m_ends[record];
  if (!ends.present) return;
  removeFrom(ends.start, record);
  removeFrom(ends.end, record);
  ends.present = false;
}

void JoinEndIndex::lookIn(const Cell& cell, const AcGePoint3d& point, size_t first, size_t except,
                          std::optional<size_t>& best) const {
  const auto found = m_cells.find(cell);
  if (found == m_cells.end()) return;
  const std::set<size_t>& records = found->second;
  for (auto it = records.lower_bound(first); it != records.end() && (!best || *it < *best); ++it) {
    if (*it == except) continue;
    const Ends& ends = m_ends[*it];
    if (ends.start.isEqualTo(point) || ends.end.isEqualTo(point)) {
      best = *it;
      return;
    }
  }
}

void JoinEndIndex::lookAround(const AcGePoint3d& point, size_t first, size_t except,
                              std::optional<size_t>& best) const {
  if (!cellOf(point)) return;
  const AxisReach x = reachOf(point.x), y = reachOf(point.y), z = reachOf(point.z);
  Cell cell{x.low, y.low, z.low};
  for (cell.x.value = x.low.value; cell.x.value <= x.high; ++cell.x.value) {
    for (cell.y.value = y.low.value; cell.y.value <= y.high; ++cell.y.value) {
      for (cell.z.value = z.low.value; cell.z.value <= z.high; ++cell.z.value) lookIn(cell, point, first, except, best);
    }
  }
}

std::optional<size_t> JoinEndIndex::firstTouching(const AcGePoint3d& a, const AcGePoint3d& b, size_t first,
                                                  size_t except) const {
  std::optional<size_t> best;
  lookAround(a, first, except, best);
  lookAround(b, first, except, best);
  return best;
}
