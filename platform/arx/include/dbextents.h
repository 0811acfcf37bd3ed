// AcDbExtents: an axis-aligned box in world coordinates (an entity's geometric extents).
//
// A new box is empty: its minimum point is (1e20, 1e20, 1e20) and its maximum (-1e20, -1e20, -1e20),
// so the first addPoint makes it the box of that point. An empty box stays empty through expandBy
// and transformBy, and adds nothing through addExt.
#pragma once

#include "acadstrc.h"
#include "gemat3d.h"
#include "gepnt3d.h"

class AcDbExtents {
 public:
  AcDbExtents();
  // The box with these corners; min must not exceed max in any coordinate (else the empty box).
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

  AcGePoint3d minPoint() const { return mMinPoint; }
  AcGePoint3d maxPoint() const { return mMaxPoint; }
  // eInvalidExtents, leaving the box as it was, when min exceeds max in a coordinate.
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
  // Makes the box empty again.
  void reset();
  bool isValidExtents() const;

  void addPoint(const AcGePoint3d& point);
  void addExt(const AcDbExtents& extents);
  // Takes in the box moved by the vector: a positive component moves that maximum out, a negative
  // one moves that minimum out.
  void expandBy(const AcGeVector3d& vector);
  // The box of the eight transformed corners.
  void transformBy(const AcGeMatrix3d& matrix);

  bool operator==(const AcDbExtents& other) const;
  bool operator!=(const AcDbExtents& other) const { return !(*this == other); }

 private:
  AcGePoint3d mMinPoint;
  AcGePoint3d mMaxPoint;
};
