// AcGeBoundBlock2d: an axis-aligned box in the plane (the bounding box of curves).
#pragma once

#include "gepnt2d.h"

class AcGeBoundBlock2d {
 public:
  // A box of the single point (0, 0).
  AcGeBoundBlock2d() = default;
  // The box with these two opposite corners, in any order.
  AcGeBoundBlock2d(const AcGePoint2d& corner1, const AcGePoint2d& corner2);

  AcGeBoundBlock2d& set(const AcGePoint2d& corner1, const AcGePoint2d& corner2);
  void getMinMaxPoints(AcGePoint2d& minPoint, AcGePoint2d& maxPoint) const;
  AcGePoint2d minPoint() const { return mMin; }
  AcGePoint2d maxPoint() const { return mMax; }
  // Grows the box to take in the point.
  AcGeBoundBlock2d& extend(const AcGePoint2d& point);
  AcGeBoundBlock2d& extend(const AcGeBoundBlock2d& box);
  // Boundary included.
  bool contains(const AcGePoint2d& point) const;
  bool isDisjoint(const AcGeBoundBlock2d& box) const;
  bool isBox() const { return true; }

 private:
  AcGePoint2d mMin;
  AcGePoint2d mMax;
};
