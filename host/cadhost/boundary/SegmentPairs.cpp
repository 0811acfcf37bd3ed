/*
 * Finds the pairs of segments that may come within the tolerance of each other without testing
 * every pair. nearbySegmentPairs grows each segment's box by the tolerance, picks a cell side, and
 * files every segment in a UniformGrid under the cells its band crosses. Every segment must be
 * filed before forEachCell, which sorts and deduplicates the entries in place and hands over the
 * run of each cell. Within a run, segments whose grown boxes overlap are paired, and the pairs are
 * then sorted and made unique.
 */
#include "cadhost/boundary/SegmentPairs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace duvrak::host::boundary {

namespace {

class UniformGrid {
 public:
  UniformGrid(double originX, double originY, double side) : mOriginX(originX), mOriginY(originY), mSide(side) {}

  void fileSegment(int index, const PlanSegment& segment, double tolerance) {
    const PlanBox box = segment.box().inflated(tolerance);
    const std::int64_t firstColumn = column(box.minX);
    const std::int64_t lastColumn = column(box.maxX);
    // Within a single column the box's rows are filed directly, whatever the segment's shape.
    if (firstColumn == lastColumn) {
      fileRange(index, firstColumn, lastColumn, row(box.minY), row(box.maxY));
      return;
    }
    if (segment.isArc()) {
      fileArc(index, segment, tolerance);
      return;
    }
    // A line: in each column, only the rows its band crosses there.
    const AcGePoint2d& start = segment.start();
    const AcGeVector2d direction = segment.end() - start;
    const double slope = direction.y / direction.x;
    // The band's vertical half-height around a line whose perpendicular half-width is the
    // tolerance: for slope 1 and tolerance 0.1 it is 0.1·√2 ≈ 0.141.
    const double band = tolerance * std::sqrt(1.0 + slope * slope);
    for (std::int64_t at = firstColumn; at <= lastColumn; ++at) {
      const double fromX = std::max(box.minX, mOriginX + static_cast<double>(at) * mSide);
      const double toX = std::min(box.maxX, mOriginX + static_cast<double>(at + 1) * mSide);
      // The y values of the extended line at the column's clipped edges, which may lie just past
      // the segment's ends but still inside its grown box.
      const double y1 = start.y + (fromX - start.x) * slope;
      const double y2 = start.y + (toX - start.x) * slope;
      // Example: origin 0, side 10, a line from (0,0) to (20,10) with tolerance 1 and band ≈
      // 1.118. In column 0 y runs from 0 to 5, so low = max(-1, -1.118) = -1 and high = 6.118,
      // which gives rows -1 and 0.
      const double low = std::max(box.minY, std::min(y1, y2) - band);
      const double high = std::min(box.maxY, std::max(y1, y2) + band);
      if (low <= high) fileRange(index, at, at, row(low), row(high));
    }
  }

  // Calls visit(first, last) with the run of segments [first, last) of each cell.
  // An arc: piece by piece, each piece about a cell long, so that a large arc is not filed under
  // every cell of its box.
  void fileArc(int index, const PlanSegment& arc, double tolerance) {
    // One piece per cell length of arc, capped at 65536: a length of 25 with side 10 gives 3
    // pieces, at fractions 0, 1/3, 2/3 and 1.
    const int pieces = static_cast<int>(std::min(65536.0, std::ceil(arc.length() / mSide)));
    for (int piece = 0; piece < pieces; ++piece) {
      const double from = static_cast<double>(piece) / pieces;
      const double to = static_cast<double>(piece + 1) / pieces;
      const PlanBox box = arc.piece(from, to, arc.pointAt(from), arc.pointAt(to)).box().inflated(tolerance);
      fileRange(index, column(box.minX), column(box.maxX), row(box.minY), row(box.maxY));
    }
  }

  template <class Visit>
  void forEachCell(Visit&& visit) {
    // Sorting makes each cell's entries adjacent and orders them by segment within the cell, which
    // the pairing loop relies on.
    std::sort(mEntries.begin(), mEntries.end());
    mEntries.erase(std::unique(mEntries.begin(), mEntries.end()), mEntries.end());  // an arc's pieces share cells
    for (std::size_t first = 0; first < mEntries.size();) {
      std::size_t last = first + 1;
      while (last < mEntries.size() && mEntries[last].cell == mEntries[first].cell) ++last;
      visit(mEntries.begin() + static_cast<std::ptrdiff_t>(first),
            mEntries.begin() + static_cast<std::ptrdiff_t>(last));
      first = last;
    }
  }

  // A cell key and the segment filed under it; the ordering sorts by cell, then by segment.
  struct Entry {
    std::uint64_t cell;
    int segment;
    bool operator==(const Entry& other) const = default;
    bool operator<(const Entry& other) const {
      return cell < other.cell || (cell == other.cell && segment < other.segment);
    }
  };

 private:
  // floor puts a point on a cell edge into the cell above it: x = origin + 2·side is column 2.
  std::int64_t column(double x) const { return static_cast<std::int64_t>(std::floor((x - mOriginX) / mSide)); }
  std::int64_t row(double y) const { return static_cast<std::int64_t>(std::floor((y - mOriginY) / mSide)); }

  void fileRange(int index, std::int64_t fromColumn, std::int64_t toColumn, std::int64_t fromRow, std::int64_t toRow) {
    for (std::int64_t c = fromColumn; c <= toColumn; ++c) {
      for (std::int64_t r = fromRow; r <= toRow; ++r) {
        // The column fills the high 32 bits and the row, masked to 32 bits, the low ones, so a
        // negative row cannot spill into the column: column 2, row 3 gives (2 << 32) | 3.
        mEntries.push_back({(static_cast<std::uint64_t>(c) << 32) | static_cast<std::uint64_t>(r & 0xffffffff), index});
      }
    }
  }

  double mOriginX;
  double mOriginY;
  double mSide;
  std::vector<Entry> mEntries;  // one per cell a segment crosses
};

// The median of the segments' larger box sides: the grid's cell side.
double typicalSize(const std::vector<PlanSegment>& segments) {
  std::vector<double> sizes;
  sizes.reserve(segments.size());
  for (const PlanSegment& segment : segments) {
    const PlanBox box = segment.box();
    sizes.push_back(std::max(box.maxX - box.minX, box.maxY - box.minY));
  }
  // nth_element picks the upper middle for an even count: for sizes {1, 5, 3} it returns 3, and
  // for four sizes it returns the one at index 2. The vector must not be empty.
  auto middle = sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2);
  std::nth_element(sizes.begin(), middle, sizes.end());
  return *middle;
}

}  // namespace

std::vector<std::pair<int, int>> nearbySegmentPairs(const std::vector<PlanSegment>& segments, double tolerance) {
  std::vector<std::pair<int, int>> pairs;
  // Fewer than two segments cannot make a pair.
  if (segments.size() < 2) return pairs;
  PlanBox all = segments.front().box();
  std::vector<PlanBox> boxes;
  boxes.reserve(segments.size());
  for (const PlanSegment& segment : segments) {
    boxes.push_back(segment.box().inflated(tolerance));
    all.extend(boxes.back());
  }
  // Never so fine that a segment would cross an absurd number of cells.
  const double extent = std::max(all.maxX - all.minX, all.maxY - all.minY);
  // The cell side is the largest of four floors. The typical size keeps cells close to a segment's
  // scale, 4·tolerance keeps bands from crossing many cells, and extent/65536 caps the cells per
  // axis. 1e-300 keeps the side above zero when every segment is a point. Example: typical 2,
  // tolerance 0.01, extent 1000 → side 2.
  const double side = std::max({typicalSize(segments), 4.0 * tolerance, extent / 65536.0, 1e-300});
  UniformGrid grid(all.minX, all.minY, side);
  for (std::size_t index = 0; index < segments.size(); ++index) {
    grid.fileSegment(static_cast<int>(index), segments[index], tolerance);
  }
  grid.forEachCell([&](auto first, auto last) {
    // Sorted by segment within the cell, so each pair comes as (lower, higher).
    for (auto one = first; one != last; ++one) {
      for (auto other = one + 1; other != last; ++other) {
        // Sharing a cell is only coarse; the grown boxes must also overlap, as the header
        // promises.
        if (boxes[one->segment].overlaps(boxes[other->segment])) pairs.emplace_back(one->segment, other->segment);
      }
    }
  });
  // Two segments that share several cells are paired once per cell, so the list is sorted by (i,
  // j) and duplicates are dropped.
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

}  // namespace duvrak::host::boundary
