#include "JoinEndIndex.h"

#include <algorithm>
#include <cmath>

#include "gegbl.h"

namespace {

// Cells wider than the tolerance keep a point's equals within one cell of it; a floor on the width
// keeps the cell numbers of large coordinates in range.
constexpr double kCellsPerTolerance = 16.0;
constexpr double kSmallestCell = 1.0e-6;
// Cell numbers beyond this are clamped: far or non-finite points share the outermost cells,
// which costs comparisons but never misses an equal point.
constexpr double kLargestCellNumber = 1.0e15;

}  // namespace

size_t JoinEndIndex::CellHash::operator()(const Cell& cell) const {
  const uint64_t mixed = static_cast<uint64_t>(cell.x) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(cell.y);
  return static_cast<size_t>(mixed ^ (mixed >> 29));
}

JoinEndIndex::JoinEndIndex(size_t count)
    : m_tolerance(AcGeContext::gTol.equalPoint()),
      m_cellSize(std::max(m_tolerance * kCellsPerTolerance, kSmallestCell)),
      m_ends(count) {}

int64_t JoinEndIndex::cellCoordinate(double value) const {
  const double cell = std::floor(value / m_cellSize);
  if (std::isnan(cell)) return 0;
  return static_cast<int64_t>(std::clamp(cell, -kLargestCellNumber, kLargestCellNumber));
}

JoinEndIndex::Cell JoinEndIndex::cellOf(const AcGePoint3d& point) const {
  return {cellCoordinate(point.x), cellCoordinate(point.y)};
}

void JoinEndIndex::addTo(const Cell& cell, size_t record) { m_cells[cell].push_back(record); }

void JoinEndIndex::removeFrom(const Cell& cell, size_t record) {
  const auto found = m_cells.find(cell);
  if (found == m_cells.end()) return;
  std::vector<size_t>& records = found->second;
  records.erase(std::remove(records.begin(), records.end(), record), records.end());
  if (records.empty()) m_cells.erase(found);
}

void JoinEndIndex::place(size_t record, const AcGePoint3d& start, const AcGePoint3d& end) {
  remove(record);
  m_ends[record] = {start, end, true};
  const Cell startCell = cellOf(start);
  const Cell endCell = cellOf(end);
  addTo(startCell, record);
  if (!(endCell == startCell)) addTo(endCell, record);
}

void JoinEndIndex::remove(size_t record) {
  Ends& ends = m_ends[record];
  if (!ends.present) return;
  removeFrom(cellOf(ends.start), record);
  removeFrom(cellOf(ends.end), record);
  ends.present = false;
}

void JoinEndIndex::lookAround(const AcGePoint3d& point, size_t first, size_t except,
                              std::optional<size_t>& best) const {
  const int64_t x0 = cellCoordinate(point.x - m_tolerance), x1 = cellCoordinate(point.x + m_tolerance);
  const int64_t y0 = cellCoordinate(point.y - m_tolerance), y1 = cellCoordinate(point.y + m_tolerance);
  for (int64_t x = x0; x <= x1; ++x) {
    for (int64_t y = y0; y <= y1; ++y) {
      const auto found = m_cells.find(Cell{x, y});
      if (found == m_cells.end()) continue;
      for (size_t record : found->second) {
        if (record < first || record == except || (best && record >= *best)) continue;
        const Ends& ends = m_ends[record];
        if (ends.start.isEqualTo(point) || ends.end.isEqualTo(point)) best = record;
      }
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
