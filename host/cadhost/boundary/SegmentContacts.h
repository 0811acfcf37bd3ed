// Where two plan segments meet: their crossings and tangencies, and the ends of each that lie on
// the other, all with a point tolerance, so that ends missing a curve by less than the tolerance
// meet it, overlapping segments meet at the ends of the overlap, and touching curves meet once.
#pragma once

#include <vector>

#include "cadhost/boundary/PlanSegment.h"
#include "gepnt2d.h"

namespace duvrak::host::boundary {

// Appends the points where `a` and `b` meet (a point may come twice).
void appendContacts(const PlanSegment& a, const PlanSegment& b, double tolerance, std::vector<AcGePoint2d>& points);

}  // namespace duvrak::host::boundary
