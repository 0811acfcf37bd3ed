// Whether an entity's drawn outline meets a rectangle in plan: the exact part of a crossing
// selection, for the classes where it is cheap (lines, circles, arcs and light-weight polylines
// with bulges, the curved ones when their plane is the plan). Widths and thickness are left out:
// the centre line is tested.
#pragma once

#include <optional>

#include "duvrak/PlanBox.h"
#include "gepnt2d.h"

class AcDbEntity;

namespace duvrak::db {

// The answer for the classes tested exactly; nothing for the others (their extents then decide).
// Reads the entity as it is (the caller has it readable).
std::optional<bool> outlineMeetsWindow(const AcDbEntity& entity, const PlanBox& window);

// The segment, a point when both ends are the same.
bool segmentMeetsWindow(const AcGePoint2d& from, const AcGePoint2d& to, const PlanBox& window);
// The arc about the centre from `startAngle` counter-clockwise through `sweep` radians (2pi for a
// whole circle).
bool arcMeetsWindow(const AcGePoint2d& center, double radius, double startAngle, double sweep, const PlanBox& window);

}  // namespace duvrak::db
