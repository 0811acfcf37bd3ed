// The last point entered at a point prompt (LASTPOINT): what "@" input is relative to when the
// prompt has no base point. The origin until a point is entered.
#pragma once

#include "gepnt3d.h"

namespace duvrak::ed {

AcGePoint3d lastPoint();
void setLastPoint(const AcGePoint3d& point);

}  // namespace duvrak::ed
