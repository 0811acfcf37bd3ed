// The geometry library's globals: the default tolerance (AcGeContext::gTol) and the AcGe enumerations
// (entity kinds, error conditions of constructions, clipping outcomes).
#pragma once

#include "getol.h"

struct AcGeContext {
  // The tolerance every comparison takes when none is given; a program may change it.
  static AcGeTol gTol;
};

namespace AcGe {

enum EntityId {
  kEntity2d,
  kEntity3d,
  kPointEnt2d,
  kPointEnt3d,
  kCurve2d,
  kCurve3d,
  kLinearEnt2d,
  kLinearEnt3d,
  kLine2d,
  kLine3d,
  kLineSeg2d,
  kLineSeg3d,
  kRay2d,
  kRay3d,
  kConic2d,
  kConic3d,
  kCircArc2d,
  kCircArc3d,
  kEllipArc2d,
  kEllipArc3d,
  kSplineEnt2d,
  kSplineEnt3d,
  kNurbCurve2d,
  kNurbCurve3d,
  kBoundBlock2d,
  kBoundBlock3d,
  kClipBoundary2d,
};

enum ErrorCondition {
  kOk,
  k0This,
  k0Arg1,
  k0Arg2,
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint,
};

enum ClipError {
  eOk,
  eInvalidClipBoundary,
  eNotInitialized,
};

enum ClipCondition {
  kInvalid,
  kAllSegmentsInside,
  kSegmentsIntersect,
  kAllSegmentsOutsideZeroWinds,
  kAllSegmentsOutsideOddWinds,
  kAllSegmentsOutsideEvenWinds,
};

}  // namespace AcGe
