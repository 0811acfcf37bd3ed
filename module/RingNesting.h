// How deep each ring of a polygon lies inside the others: the number of other rings that hold it.
// The rings are closed and do not cross one another (they may touch), as the loops of a hatch.
#pragma once

#include <vector>

#include "acarray.h"
#include "gept2dar.h"

// One ring: the indexes of its first and last point.
struct RingSpan {
  int first;
  int last;
};

// For each ring, the number of other rings that hold it. A ring equal to another (every point on
// the other's sides) is not held by it. Rings are tested only against rings whose extents hold
// theirs, found through a grid over the extents.
std::vector<int> ringNestingDepths(const AcGePoint2dArray& points, const std::vector<RingSpan>& rings);
