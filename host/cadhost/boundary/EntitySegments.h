// The plan segments of a drawing's curves, for the boundary command: lines, arcs, circles,
// light-weight polylines and 2D polylines (bulges kept as arcs) lying in the plan or facing down
// on it. Other entities, and curves in other planes, give nothing.
#pragma once

#include <vector>

#include "cadhost/boundary/PlanSegment.h"

class AcDbEntity;

namespace duvrak::host::boundary {

// Appends the entity's segments (world X and Y); false when it is no curve the command uses.
bool appendEntitySegments(const AcDbEntity& entity, std::vector<PlanSegment>& segments);

}  // namespace duvrak::host::boundary
