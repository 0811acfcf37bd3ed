// The pairs of segments that may meet, found through a uniform grid: each segment is filed under
// the cells its tolerance band crosses (a line only along its own path, not over its whole box),
// and only segments sharing a cell are paired. The cell side follows the typical segment's size,
// so that the cost stays about linear for plan drawings.
#pragma once

#include <utility>
#include <vector>

#include "cadhost/boundary/PlanSegment.h"

namespace duvrak::host::boundary {

// Pairs (i, j), i < j, of segments whose boxes, grown by the tolerance, overlap; each pair once,
// in increasing order.
std::vector<std::pair<int, int>> nearbySegmentPairs(const std::vector<PlanSegment>& segments, double tolerance);

}  // namespace duvrak::host::boundary
