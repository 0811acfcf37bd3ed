/*
 * Walks a curve entity as a sequence of vertices, each with a bulge. start sorts the entity into a
 * Kind and, for 2D and 3D polylines, takes their vertex iterator. next dispatches on that Kind to
 * one of three stepping methods, which share m_index or m_vertices and set point, bulge and
 * status. A closed curve is wrapped back to its start.
 */
#include "DvCurveIterator.h"

#include <cmath>
#include <numbers>

#include "DvCommandLine.h"
#include "dbents.h"
#include "dbobjptr.h"
#include "dbpl.h"

namespace {

// The bulge of an arc from its start angle to its end angle, counter-clockwise.
double arcBulge(const AcDbArc& arc) {
  double sweep = arc.endAngle() - arc.startAngle();
  // An arc passing through angle 0 has an end angle below its start angle, and adding a full turn
  // restores the counter-clockwise sweep. For example, start 3π/2 and end π/2 give -π, which
  // becomes π, so the bulge is tan(π/4) = 1.
  if (sweep < 0.0) sweep += 2.0 * std::numbers::pi;
  return std::tan(sweep / 4.0);
}

// What the polyline walk needs of each kind of vertex.
AcGePoint3d positionOf(const AcDb2dPolyline& polyline, const AcDb2dVertex& vertex) {
  return polyline.vertexPosition(vertex);
}
// 3D vertices hold their position directly and carry no bulge. 2D vertices need the polyline to
// turn their stored position into world coordinates.
AcGePoint3d positionOf(const AcDb3dPolyline&, const AcDb3dPolylineVertex& vertex) { return vertex.position(); }
double bulgeOf(const AcDb2dVertex& vertex) { return vertex.bulge(); }
double bulgeOf(const AcDb3dPolylineVertex&) { return 0.0; }
// Spline control vertices shape the curve but do not lie on it, so the walk skips them.
bool isControlVertex(const AcDb2dVertex& vertex) { return vertex.vertexType() == AcDb::k2dSplineCtlVertex; }
bool isControlVertex(const AcDb3dPolylineVertex& vertex) { return vertex.vertexType() == AcDb::k3dControlVertex; }

}  // namespace

DvCurveIterator::DvCurveIterator() = default;

DvCurveIterator::~DvCurveIterator() {
  if (m_entity != nullptr) release();
}

bool DvCurveIterator::start(AcDbEntity* entity) {
  status = Acad::eOk;
  m_index = 0;
  m_vertices.reset();
  m_entity = entity;
  if (AcDbLine::cast(entity) != nullptr) {
    m_kind = Kind::Line;
  } else if (AcDbArc::cast(entity) != nullptr) {
    m_kind = Kind::Arc;
  } else if (AcDbCircle::cast(entity) != nullptr) {
    m_kind = Kind::Circle;
  } else if (AcDbPolyline::cast(entity) != nullptr) {
    m_kind = Kind::LightweightPolyline;
  } else if (const AcDb2dPolyline* polyline2d = AcDb2dPolyline::cast(entity)) {
    m_kind = Kind::Polyline2d;
    m_vertices.reset(polyline2d->vertexIterator());
  } else if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(entity)) {
    m_kind = Kind::Polyline3d;
    m_vertices.reset(polyline3d->vertexIterator());
  } else {
    // An unhandled entity leaves m_entity null, so every next returns false at once.
    release();
    status = Acad::eIllegalEntityType;
    return false;
  }
  return true;
}

void DvCurveIterator::release() {
  m_entity = nullptr;
  m_kind = Kind::None;
  m_vertices.reset();
}

bool DvCurveIterator::next(bool& wrapped) {
  wrapped = false;
  // Only start resets status, so a walk that ended or failed stays ended.
  if (m_entity == nullptr || status != Acad::eOk) return false;
  switch (m_kind) {
    case Kind::Line:
    case Kind::Arc:
    case Kind::Circle: return nextOfTwo(wrapped);
    case Kind::LightweightPolyline: return nextLightweightVertex(wrapped);
    case Kind::Polyline2d:
      return nextPolylineVertex<AcDb2dPolyline, AcDb2dVertex>(wrapped,
                                                              L"DvCurveIterator::next() couldn't get AcDb2dVertex");
    case Kind::Polyline3d:
      return nextPolylineVertex<AcDb3dPolyline, AcDb3dPolylineVertex>(
          wrapped, L"DvCurveIterator::next() couldn't get AcDb3dPolylineVertex");
    case Kind::None: break;
  }
  return false;
}

// Lines and arcs: their two end points, then the end. Circles: the two ends of the diameter along
// the world X axis, round and round.
bool DvCurveIterator::nextOfTwo(bool& wrapped) {
  // Index 2 means both points were given: a line or arc ends here, while a circle restarts at 0
  // with wrapped set.
  if (m_index == 2) {
    if (m_kind != Kind::Circle) {
      status = Acad::eEndOfObject;
      return false;
    }
    m_index = 0;
    wrapped = true;
  }
  const bool first = m_index == 0;
  if (const AcDbLine* line = AcDbLine::cast(m_entity)) {
    point = first ? line->startPoint() : line->endPoint();
    bulge = 0.0;
  } else if (const AcDbArc* arc = AcDbArc::cast(m_entity)) {
    status = first ? arc->getStartPoint(point) : arc->getEndPoint(point);
    if (status != Acad::eOk) return false;
    // The arc's whole sweep belongs to the segment from its start point. The end point gets bulge
    // 0 because no segment follows it.
    bulge = first ? arcBulge(*arc) : 0.0;
  } else if (const AcDbCircle* circle = AcDbCircle::cast(m_entity)) {
    const AcGeVector3d radius(circle->radius(), 0.0, 0.0);
    point = first ? circle->center() + radius : circle->center() - radius;
    // A bulge of 1 is a half circle, so the two diameter ends, each with bulge 1, trace the full
    // circle. For example, radius 2 at the origin gives (2,0,0) and then (-2,0,0).
    bulge = 1.0;
  }
  ++m_index;
  return true;
}

bool DvCurveIterator::nextLightweightVertex(bool& wrapped) {
  const AcDbPolyline* polyline = AcDbPolyline::cast(m_entity);
  const unsigned int count = polyline->numVerts();
  if (m_index >= count) {
    // The zero-count test stops a closed polyline with no vertices from wrapping on every call.
    if (!polyline->isClosed() || count == 0) {
      status = Acad::eEndOfObject;
      return false;
    }
    m_index = 0;
    wrapped = true;
  }
  status = polyline->getPointAt(m_index, point);
  // The bulge is read only after the point was read, and status keeps the first failure.
  if (status == Acad::eOk) status = polyline->getBulgeAt(m_index, bulge);
  if (status != Acad::eOk) return false;
  ++m_index;
  return true;
}

template <class Polyline, class Vertex>
bool DvCurveIterator::nextPolylineVertex(bool& wrapped, const wchar_t* failure) {
  const Polyline* polyline = Polyline::cast(m_entity);
  bool restarted = false;
  for (;;) {
    // Tested before every read, also after a skipped control vertex.
    if (m_vertices->done()) {
      // A closed polyline goes round again, once per call: one without a vertex to give ends.
      if (!polyline->isClosed() || restarted) {
        status = Acad::eEndOfObject;
        return false;
      }
      m_vertices->start();
      restarted = true;
      wrapped = true;
      continue;
    }
    // For a polyline in a database, the vertex is opened by id. The open status is kept so that it
    // can be reported if the fallback also yields nothing.
    AcDbObjectPointer<Vertex> opened(m_vertices->objectId(), AcDb::kForRead);
    status = opened.openStatus();
    // A polyline outside a database hands out its own vertices.
    const Vertex* vertex = status == Acad::eOk ? opened.object() : Vertex::cast(m_vertices->entity());
    if (vertex == nullptr) {
      DvPrintErrorEs(status, failure);
      break;
    }
    // When the fallback vertex was used, the failed open is cleared.
    status = Acad::eOk;
    if (isControlVertex(*vertex)) {
      m_vertices->step();
      continue;
    }
    point = positionOf(*polyline, *vertex);
    bulge = bulgeOf(*vertex);
    break;
  }
  // This step moves past the vertex just given, so the next call starts at the following one. It
  // also runs after a vertex that could not be read.
  m_vertices->step();
  return status == Acad::eOk;
}
