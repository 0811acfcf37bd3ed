// AcGeLineSeg2d: the straight segment between two points.
#pragma once

#include "gecurv2d.h"

class AcGeLineSeg2d : public AcGeCurve2d {
 public:
  AcGeLineSeg2d() = default;
  AcGeLineSeg2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint);

  AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
  bool isKindOf(AcGe::EntityId entityType) const override;
  AcGeEntity2d* copy() const override;

  AcGeLineSeg2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint);
  AcGePoint2d startPoint() const { return mStart; }
  AcGePoint2d endPoint() const { return mEnd; }
  AcGePoint2d midPoint() const;
  // The unit direction from start to end (zero for a degenerate segment).
  AcGeVector2d direction() const;

  bool hasStartPoint(AcGePoint2d& startPoint) const override;
  bool hasEndPoint(AcGePoint2d& endPoint) const override;
  double length() const override;
  bool isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeBoundBlock2d boundBlock() const override;
  // Parameter of the point's projection: 0 at the start, 1 at the end.
  double paramOf(const AcGePoint2d& point) const;
  AcGePoint2d evalPoint(double param) const;

  // The single point the two segments share. False when they do not meet, and when they are
  // parallel (overlapping collinear segments have no single intersection point).
  bool intersectWith(const AcGeLineSeg2d& other, AcGePoint2d& intersection,
                     const AcGeTol& tol = AcGeContext::gTol) const;

 private:
  AcGePoint2d mStart;
  AcGePoint2d mEnd{1.0, 0.0};
};
