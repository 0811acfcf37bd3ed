// Entity coordinate systems and the exact extents of planar arcs.
#include "PlanarGeometry.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace duvrak::db {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// This tolerance treats nearly equal start and end angles as a full circle. It also lets an
// extreme sitting just past the sweep end count as inside.
constexpr double kAngleTolerance = 1e-12;

AcGePoint3d pointOnCircle(const AcGeMatrix3d& planeToWorld, const AcGePoint3d& center, double radius, double angle) {
  return planeToWorld * AcGePoint3d(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle), center.z);
}

}  // namespace

double normalizedAngle(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  // A tiny negative angle plus 2pi can round to exactly 2pi, so that case is folded back to 0.
  return a >= kTwoPi ? 0.0 : a;
}

bool isUsableNormal(const AcGeVector3d& normal) { return !normal.isZeroLength(); }

AcGeVector3d unitNormal(const AcGeVector3d& normal) {
  // A zero vector falls back to the Z axis, so callers always get a usable plane. Setters refuse
  // zero normals beforehand through isUsableNormal.
  return normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
}

AcGeMatrix3d planeMatrix(const AcGeVector3d& normal) { return AcGeMatrix3d::planeToWorld(unitNormal(normal)); }

AcGeVector3d planeXAxis(const AcGeVector3d& normal) { return unitNormal(normal).perpVector(); }

AcGeVector3d planeYAxis(const AcGeVector3d& normal) {
  const AcGeVector3d n = unitNormal(normal);
  // Y is the normal crossed with the same X axis that planeXAxis returns, so X, Y and the normal
  // form a right-handed frame.
  return n.crossProduct(n.perpVector()).normal();
}

AcGeVector3d directionInPlane(double angle, const AcGeVector3d& normal) {
  return planeXAxis(normal) * std::cos(angle) + planeYAxis(normal) * std::sin(angle);
}

double angleInPlane(const AcGeVector3d& direction, const AcGeVector3d& normal) {
  // Only the in-plane parts of the direction are used, through the two dot products. The atan2
  // result is folded into [0, 2pi).
  return normalizedAngle(
      std::atan2(direction.dotProduct(planeYAxis(normal)), direction.dotProduct(planeXAxis(normal))));
}

AcGePoint3d planeToWorld(const AcGeVector3d& normal, const AcGePoint3d& planePoint) {
  return planeMatrix(normal) * planePoint;
}

AcGePoint3d worldToPlane(const AcGeVector3d& normal, const AcGePoint3d& worldPoint) {
  return AcGeMatrix3d::worldToPlane(unitNormal(normal)) * worldPoint;
}

AcGeVector3d transformedNormal(const AcGeMatrix3d& transform, const AcGeVector3d& normal) {
  const AcGeVector3d x = transform * planeXAxis(normal);
  const AcGeVector3d y = transform * planeYAxis(normal);
  // The cross product of the transformed axes flips under a mirror, so the turning sense in the
  // plane is kept. A flattened plane leaves a zero vector, and the old normal is kept.
  const AcGeVector3d turned = x.crossProduct(y);
  return turned.isZeroLength() ? unitNormal(normal) : turned.normal();
}

void transformExtrusion(const AcGeMatrix3d& transform, AcGeVector3d& normal, double& thickness) {
  const AcGeVector3d moved = transform * unitNormal(normal);
  if (moved.isZeroLength()) return;
  // The thickness scales with the stretch of the normal. A zero-length image leaves both the
  // normal and the thickness unchanged.
  thickness *= moved.length();
  normal = moved.normal();
}

bool keepsShapes(const AcGeMatrix3d& transform) { return !transform.isSingular() && transform.isUniScaledOrtho(); }

void addArcExtents(AcDbExtents& extents, const AcGeMatrix3d& planeToWorld, const AcGePoint3d& center, double radius,
                   double startAngle, double endAngle) {
  double sweep = normalizedAngle(endAngle - startAngle);
  // Equal angles, after folding, give a sweep of 0, which is read as a whole circle.
  if (sweep <= kAngleTolerance) sweep = kTwoPi;
  extents.addPoint(pointOnCircle(planeToWorld, center, radius, startAngle));
  extents.addPoint(pointOnCircle(planeToWorld, center, radius, startAngle + sweep));
  // World coordinate k along the circle is constant + r (M[k][0] cos t + M[k][1] sin t): extreme
  // where t = atan2(M[k][1], M[k][0]) and half a turn further.
  for (unsigned int k = 0; k < 3; ++k) {
    const double a = planeToWorld(k, 0);
    const double b = planeToWorld(k, 1);
    if (a == 0.0 && b == 0.0) continue;
    const double extreme = std::atan2(b, a);
    for (const double angle : {extreme, extreme + std::numbers::pi}) {
      // The extreme is measured from the start and kept only inside the sweep. Example: a start of
      // 350° and an end of 10° give a sweep of 20°. An extreme at 0° lies 10° from the start, so
      // it is added.
      if (normalizedAngle(angle - startAngle) <= sweep + kAngleTolerance) {
        extents.addPoint(pointOnCircle(planeToWorld, center, radius, angle));
      }
    }
  }
}

void addArcExtents(AcDbExtents& extents, const AcGeMatrix3d& planeToWorld, const AcGeCircArc2d& arc, double elevation) {
  const AcGePoint3d center(arc.center().x, arc.center().y, elevation);
  // A full circle goes straight to the whole-turn case.
  if (arc.endAng() - arc.startAng() >= kTwoPi - kAngleTolerance) {
    addArcExtents(extents, planeToWorld, center, arc.radius(), 0.0, kTwoPi);
    return;
  }
  // Angles come from the actual start and end points, so they are measured from plane X like the
  // angles of the overload above.
  const AcGeVector2d toStart = arc.startPoint() - arc.center();
  const AcGeVector2d toEnd = arc.endPoint() - arc.center();
  double from = std::atan2(toStart.y, toStart.x);
  double to = std::atan2(toEnd.y, toEnd.x);
  // A clockwise arc covers the counter-clockwise sweep from its end to its start, so the two
  // angles are swapped.
  if (arc.isClockWise()) std::swap(from, to);
  addArcExtents(extents, planeToWorld, center, arc.radius(), from, to);
}

bool arcOfBulge(const AcGePoint2d& from, const AcGePoint2d& to, double bulge, AcGeCircArc2d& arc) {
  // A zero bulge or coincident end points give no arc. A failed arc set also returns false, and
  // the caller treats the segment as straight.
  if (bulge == 0.0 || from.isEqualTo(to)) return false;
  AcGe::ErrorCondition error = AcGe::kOk;
  arc.set(from, to, bulge, true, error);
  return error == AcGe::kOk;
}

void addBulgeSegmentExtents(AcDbExtents& extents, const AcGeMatrix3d& planeToWorld, const AcGePoint2d& from,
                            const AcGePoint2d& to, double bulge, double elevation) {
  AcGeCircArc2d arc;
  if (arcOfBulge(from, to, bulge, arc)) {
    addArcExtents(extents, planeToWorld, arc, elevation);
    return;
  }
  extents.addPoint(planeToWorld * AcGePoint3d(from.x, from.y, elevation));
  extents.addPoint(planeToWorld * AcGePoint3d(to.x, to.y, elevation));
}

void addThickness(AcDbExtents& extents, const AcGeVector3d& normal, double thickness) {
  // Nothing is done with no thickness or while the extents are still empty. Otherwise both box
  // corners are shifted along the normal, and the box then spans both faces.
  if (thickness == 0.0 || !extents.isValidExtents()) return;
  const AcGeVector3d offset = unitNormal(normal) * thickness;
  extents.addPoint(extents.minPoint() + offset);
  extents.addPoint(extents.maxPoint() + offset);
}

}  // namespace duvrak::db
