/*
 * Implements a two-dimensional axis-aligned box stored as min and max corners that set and extend
 * keep in order.
 */
#include <algorithm>

#include "gebnd2d.h"

AcGeBoundBlock2d::AcGeBoundBlock2d(const AcGePoint2d& corner1, const AcGePoint2d& corner2) { set(corner1, corner2); }

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& corner1, const AcGePoint2d& corner2) {
  // The corners may come in any order: (3,1) and (1,4) give min (1,1) and max (3,4).
  mMin.set(std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y));
  mMax.set(std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y));
  return *this;
}

void AcGeBoundBlock2d::getMinMaxPoints(AcGePoint2d& minPoint, AcGePoint2d& maxPoint) const {
  minPoint = mMin;
  maxPoint = mMax;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGePoint2d& point) {
  mMin.set(std::min(mMin.x, point.x), std::min(mMin.y, point.y));
  mMax.set(std::max(mMax.x, point.x), std::max(mMax.y, point.y));
  return *this;
}

// Extending by both corners of the other box covers that box whole.
AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGeBoundBlock2d& box) { return extend(box.mMin).extend(box.mMax); }

bool AcGeBoundBlock2d::contains(const AcGePoint2d& point) const {
  // The edges count as inside.
  return point.x >= mMin.x && point.x <= mMax.x && point.y >= mMin.y && point.y <= mMax.y;
}

bool AcGeBoundBlock2d::isDisjoint(const AcGeBoundBlock2d& box) const {
  // Only a strict gap counts, so boxes that touch at an edge are not disjoint.
  return box.mMin.x > mMax.x || box.mMax.x < mMin.x || box.mMin.y > mMax.y || box.mMax.y < mMin.y;
}
