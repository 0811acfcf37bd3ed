// The boundary of a polygonal zone as plain rings of 2D points: built from the loops of the zone's
// main hatch (straight sides only), oriented outer rings clockwise and holes counter-clockwise,
// and measured. The zone information and the exports take every area and perimeter, and every
// ring they write, from here, always in the order build, orient, area, perimeter.
#pragma once

#include <afxstr.h>

#include "acarray.h"
#include "gept2dar.h"

class AcDbHatch;
class ShapeWriter;

class HatchPolygon {
 public:
  // Every loop accepted.
  static constexpr int kBuilt = 0;
  // An edge of a type the polygon does not know.
  static constexpr int kUnknownEdge = 1;
  // A polyline loop with a bulged (curved) segment.
  static constexpr int kCurvedSegment = 2;
  // The hatch has no loops.
  static constexpr int kNoLoops = 3;
  // A circular arc, elliptic arc or spline edge.
  static constexpr int kCurvedEdge = 230;

  // The points of all rings, ring after ring, in the hatch's own 2D coordinates. Every ring is
  // closed: its last point repeats its first.
  AcGePoint2dArray points{0, 8};
  // For each ring, the index of its first point in `points`; ascending.
  AcArray<int> ringStarts{0, 8};

  // Empties both arrays, so that the object can take another hatch.
  void clear();

  // Appends one ring per loop of the hatch (open for read), in loop order. kBuilt, or one of the
  // results above with `errorText` set to the reason a person reads (kNoLoops leaves it alone),
  // or the host's status when a loop can be read in neither form. A refused loop ends the build;
  // the rings appended before it stay.
  int build(const AcDbHatch* hatch, CString& errorText);

  // Makes every outer ring (inside an even number of other rings) clockwise and every hole
  // (inside an odd number) counter-clockwise, reversing rings in place.
  void orient();

  // After orient: the outer rings' areas less the holes' areas.
  double area() const;
  // The length of every ring's sides.
  double perimeter() const;

  // The rings as the writer's current object, one part per ring, every part a ring. False (after
  // the writer's line) when the object could not be made.
  bool toShape(ShapeWriter& writer) const;

  int ringCount() const { return ringStarts.length(); }
  // The index of the ring's last point.
  int ringLast(int ring) const;

 private:
  // Appends the points as one ring, with its closing side when the last point is not the first.
  void appendRing(const AcGePoint2dArray& ring);
};

// The signed area of the points first..last by the trapezoid sum: positive for a counter-clockwise
// ring; 0 when first is not below last.
double RingSignedArea(const AcGePoint2dArray& points, int first, int last);

// Reverses the order of the points first..last in place.
void reverseRing(AcGePoint2dArray& points, int first, int last);
