#include "duvrak/WindowContact.h"

#include <cmath>
#include <numbers>

#include "dbents.h"
#include "dbpl.h"
#include "gearc2d.h"

namespace duvrak::db {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kAngleTolerance = 1e-10;

AcGePoint2d plan(const AcGePoint3d& point) { return {point.x, point.y}; }

double angleOf(const AcGePoint2d& center, const AcGePoint2d& point) {
  return std::atan2(point.y - center.y, point.x - center.x);
}

// The angle brought into [0, 2pi).
double turned(double angle) {
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// A plane whose normal is the Z axis (either way) is the plan: its curves keep their shape there.
bool liesInPlan(const AcGeVector3d& normal) {
  return std::abs(normal.x) < 1e-10 && std::abs(normal.y) < 1e-10 && normal.z != 0.0;
}

bool onArc(double angle, double startAngle, double sweep) {
  const double along = turned(angle - startAngle);
  return along <= sweep + kAngleTolerance || along >= kTwoPi - kAngleTolerance;
}

// The circle's points on a side of the window (the line Y = level when horizontal, else X = level)
// between `low` and `high` along it, tested against the arc.
bool arcMeetsEdge(const AcGePoint2d& center, double radius, double startAngle, double sweep, bool horizontal,
                  double level, double low, double high) {
  const double across = level - (horizontal ? center.y : center.x);
  if (std::abs(across) > radius) return false;
  const double half = std::sqrt(std::max(0.0, radius * radius - across * across));
  const double middle = horizontal ? center.x : center.y;
  for (const double along : {middle - half, middle + half}) {
    if (along < low || along > high) continue;
    const double angle = horizontal ? std::atan2(across, along - center.x) : std::atan2(along - center.y, across);
    if (onArc(angle, startAngle, sweep)) return true;
  }
  return false;
}

// A polyline segment in plan: straight, or the arc of its bulge.
bool bulgeMeetsWindow(const AcGePoint2d& from, const AcGePoint2d& to, double bulge, const PlanBox& window) {
  if (bulge == 0.0 || from == to) return segmentMeetsWindow(from, to, window);
  const AcGeCircArc2d arc(from, to, bulge);
  const AcGePoint2d center = arc.center();
  const double sweep = 4.0 * std::atan(std::abs(bulge));
  const double startAngle = angleOf(center, bulge > 0.0 ? from : to);
  return arcMeetsWindow(center, arc.radius(), startAngle, sweep, window);
}

std::optional<bool> polylineMeetsWindow(const AcDbPolyline& polyline, const PlanBox& window) {
  if (!liesInPlan(polyline.normal())) return std::nullopt;
  const unsigned int count = polyline.numVerts();
  if (count == 0) return false;
  // Seen from above, a polyline whose normal points down turns the other way.
  const double sense = polyline.normal().z > 0.0 ? 1.0 : -1.0;
  const unsigned int segments = polyline.isClosed() ? count : count - 1;
  AcGePoint3d vertex;
  polyline.getPointAt(0u, vertex);
  AcGePoint2d from = plan(vertex);
  if (segments == 0) return window.containsPoint(from.x, from.y);
  for (unsigned int index = 0; index < segments; ++index) {
    polyline.getPointAt((index + 1) % count, vertex);
    const AcGePoint2d to = plan(vertex);
    double bulge = 0.0;
    polyline.getBulgeAt(index, bulge);
    if (bulgeMeetsWindow(from, to, sense * bulge, window)) return true;
    from = to;
  }
  return false;
}

std::optional<bool> circularMeetsWindow(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                                        double startAngle, double sweep, const PlanBox& window) {
  if (!liesInPlan(normal)) return std::nullopt;
  return arcMeetsWindow(plan(center), radius, startAngle, sweep, window);
}

std::optional<bool> arcEntityMeetsWindow(const AcDbArc& arc, const PlanBox& window) {
  AcGePoint3d start;
  AcGePoint3d end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  const AcGePoint2d center = plan(arc.center());
  // Counter-clockwise about its normal; seen from above that is from the end when it points down.
  const bool upward = arc.normal().z > 0.0;
  const double first = angleOf(center, plan(upward ? start : end));
  const double last = angleOf(center, plan(upward ? end : start));
  double sweep = turned(last - first);
  if (sweep <= kAngleTolerance) sweep = kTwoPi;  // equal angles: the whole circle
  return circularMeetsWindow(arc.center(), arc.normal(), arc.radius(), first, sweep, window);
}

}  // namespace

bool segmentMeetsWindow(const AcGePoint2d& from, const AcGePoint2d& to, const PlanBox& window) {
  // Liang-Barsky: narrow the segment's parameter range [0, 1] to each side of the window.
  double enter = 0.0;
  double leave = 1.0;
  const auto keepsInside = [&](double direction, double room) {
    if (direction == 0.0) return room >= 0.0;
    const double crossing = room / direction;
    if (direction < 0.0) {
      if (crossing > leave) return false;
      enter = std::max(enter, crossing);
    } else {
      if (crossing < enter) return false;
      leave = std::min(leave, crossing);
    }
    return true;
  };
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  return keepsInside(-dx, from.x - window.minX) && keepsInside(dx, window.maxX - from.x) &&
         keepsInside(-dy, from.y - window.minY) && keepsInside(dy, window.maxY - from.y);
}

bool arcMeetsWindow(const AcGePoint2d& center, double radius, double startAngle, double sweep, const PlanBox& window) {
  // Either an end lies inside, or the arc crosses a side.
  for (const double angle : {startAngle, startAngle + sweep}) {
    const double x = center.x + radius * std::cos(angle);
    const double y = center.y + radius * std::sin(angle);
    if (window.containsPoint(x, y)) return true;
  }
  return arcMeetsEdge(center, radius, startAngle, sweep, true, window.minY, window.minX, window.maxX) ||
         arcMeetsEdge(center, radius, startAngle, sweep, true, window.maxY, window.minX, window.maxX) ||
         arcMeetsEdge(center, radius, startAngle, sweep, false, window.minX, window.minY, window.maxY) ||
         arcMeetsEdge(center, radius, startAngle, sweep, false, window.maxX, window.minY, window.maxY);
}

std::optional<bool> outlineMeetsWindow(const AcDbEntity& entity, const PlanBox& window) {
  if (const auto* line = AcDbLine::cast(&entity)) {
    return segmentMeetsWindow(plan(line->startPoint()), plan(line->endPoint()), window);
  }
  if (const auto* circle = AcDbCircle::cast(&entity)) {
    return circularMeetsWindow(circle->center(), circle->normal(), circle->radius(), 0.0, kTwoPi, window);
  }
  if (const auto* arc = AcDbArc::cast(&entity)) return arcEntityMeetsWindow(*arc, window);
  if (const auto* polyline = AcDbPolyline::cast(&entity)) return polylineMeetsWindow(*polyline, window);
  return std::nullopt;
}

}  // namespace duvrak::db
