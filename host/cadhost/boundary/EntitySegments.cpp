/*
 * Turns one drawing entity into plan segments for the boundary search: lines, arcs, circles,
 * lightweight and 2D polylines, each projected onto the XY plane by dropping Z. Curves must lie in
 * a plane parallel to the plan; planFacing tells those facing up from those facing down and
 * refuses any other with false. A curve facing down is seen mirrored, so its arcs' senses are
 * flipped before the points and bulges go to appendArcSegments or appendPolylineSegments.
 */
#include "cadhost/boundary/EntitySegments.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "dbents.h"
#include "dbpl.h"

namespace duvrak::host::boundary {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// +1 for a curve whose normal is the plan's, -1 for one facing down (seen mirrored in X from its
// own coordinates), 0 for any other plane.
int planFacing(const AcGeVector3d& normal) {
  const double length = normal.length();
  if (length == 0.0) return 0;
  const double z = normal.z / length;
  // The unit normal's Z must be within 1e-9 of plus or minus one, so a slight tilt of the plane
  // still counts as flat.
  if (z > 1.0 - 1e-9) return 1;
  if (z < -(1.0 - 1e-9)) return -1;
  return 0;
}

AcGePoint2d plan(const AcGePoint3d& point) { return {point.x, point.y}; }

bool appendArc(const AcDbArc& arc, std::vector<PlanSegment>& segments) {
  const int facing = planFacing(arc.normal());
  if (facing == 0) return false;
  // The sweep falls in (0, 2π]: start 350° and end 10° give fmod(−340°) = −340°, plus 360° = 20°,
  // and equal angles give a full turn.
  double sweep = std::fmod(arc.endAngle() - arc.startAngle(), kTwoPi);
  if (sweep <= 0.0) sweep += kTwoPi;
  // Facing down, the arc's angles run clockwise from the world's -X axis.
  const double start = facing > 0 ? arc.startAngle() : std::numbers::pi - arc.startAngle();
  // Mirroring in X maps an angle θ to π − θ and reverses the sense, so facing * sweep makes the
  // sweep clockwise; for example, start 0 becomes π.
  appendArcSegments(plan(arc.center()), arc.radius(), start, facing * sweep, segments);
  return true;
}

bool appendLightweightPolyline(const AcDbPolyline& polyline, std::vector<PlanSegment>& segments) {
  const int facing = planFacing(polyline.normal());
  if (facing == 0) return false;
  std::vector<AcGePoint2d> points;
  std::vector<double> bulges;
  for (unsigned int index = 0; index < polyline.numVerts(); ++index) {
    AcGePoint3d point;
    double bulge = 0.0;
    polyline.getPointAt(index, point);
    polyline.getBulgeAt(index, bulge);
    points.push_back(plan(point));
    // Mirroring reverses each arc's sense, so the bulge's sign flips with the facing.
    bulges.push_back(facing * bulge);
  }
  appendPolylineSegments(points, bulges, polyline.isClosed(), segments);
  return true;
}

bool append2dPolyline(const AcDb2dPolyline& polyline, std::vector<PlanSegment>& segments) {
  const int facing = planFacing(polyline.normal());
  if (facing == 0) return false;
  std::vector<AcGePoint2d> points;
  std::vector<double> bulges;
  const std::unique_ptr<AcDbObjectIterator> vertices(polyline.vertexIterator());
  for (vertices->start(); !vertices->done(); vertices->step()) {
    AcDb2dVertex* vertex = nullptr;
    if (polyline.openVertex(vertex, vertices->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    // Spline control vertices take no part, and a vertex that cannot be opened is skipped too.
    if (vertex->vertexType() != AcDb::k2dSplineCtlVertex) {
      points.push_back(plan(polyline.vertexPosition(*vertex)));
      bulges.push_back(facing * vertex->bulge());
    }
    vertex->close();
  }
  appendPolylineSegments(points, bulges, polyline.isClosed(), segments);
  return true;
}

}  // namespace

bool appendEntitySegments(const AcDbEntity& entity, std::vector<PlanSegment>& segments) {
  if (const AcDbLine* line = AcDbLine::cast(&entity)) {
    const AcGePoint2d start = plan(line->startPoint());
    const AcGePoint2d end = plan(line->endPoint());
    // A line of no plan length, such as a point or a line running only in Z, adds nothing yet
    // still counts as handled.
    if (start.distanceTo(end) > 0.0) segments.emplace_back(start, end);
    return true;
  }
  if (const AcDbArc* arc = AcDbArc::cast(&entity)) return appendArc(*arc, segments);
  if (const AcDbCircle* circle = AcDbCircle::cast(&entity)) {
    if (planFacing(circle->normal()) == 0) return false;
    appendArcSegments(plan(circle->center()), circle->radius(), 0.0, kTwoPi, segments);
    return true;
  }
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(&entity)) return appendLightweightPolyline(*polyline, segments);
  if (const AcDb2dPolyline* polyline = AcDb2dPolyline::cast(&entity)) return append2dPolyline(*polyline, segments);
  return false;
}

}  // namespace duvrak::host::boundary
