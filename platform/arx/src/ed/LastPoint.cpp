/*
 * Keeps LASTPOINT in one function-local static point, which lastPoint copies out.
 */
#include "LastPoint.h"

namespace duvrak::ed {

namespace {

AcGePoint3d& stored() {
  static AcGePoint3d point;
  return point;
}

}  // namespace

AcGePoint3d lastPoint() { return stored(); }

void setLastPoint(const AcGePoint3d& point) { stored() = point; }

}  // namespace duvrak::ed
