/*
 * Converts lines, arcs and light-weight polylines into polylines that take the source's place
 * through handOverTo, and adds other curves' vertices to the start or end of 2D and 3D polylines.
 * Each conversion builds the new entity in a unique_ptr. It releases the entity to the caller only
 * when the handover reports eObjectToBeDeleted, so after a failed handover the entity is deleted.
 * The vertex adders take world points and convert them into the polyline's plane with wcsToEcs;
 * planar keeps only x and y of that result.
 */
#include "JoinConversions.h"

#include <cmath>
#include <memory>

#include "DvEntities.h"
#include "dbxutil.h"

namespace {

// 2π, used to lift a negative arc sweep into 0..2π.
constexpr double kTwoPi = 6.283185307179586;

// Puts the made polyline in the source's place; on anything but eObjectToBeDeleted the made one
// is deleted and `placed` stays null.
template <class Made>
Acad::ErrorStatus handOver(AcDbEntity* source, std::unique_ptr<Made> made, Made*& placed) {
  // Copied before the handover, so the polyline enters the drawing with the source's general
  // properties.
  made->setPropertiesFrom(source);
  const Acad::ErrorStatus es = source->handOverTo(made.get(), true, true);
  // Only this status means the swap took place; on any other, the unique_ptr deletes the made
  // polyline on return.
  if (es == Acad::eObjectToBeDeleted) placed = made.release();
  return es;
}

Acad::ErrorStatus twoVertexLwPoly(AcDbCurve* source, const AcGeVector3d& normal, double thickness,
                                  const AcGePoint3d& start, const AcGePoint3d& end, double bulge, unsigned int reserve,
                                  AcDbPolyline*& polyline) {
  auto made = std::make_unique<AcDbPolyline>(reserve);
  made->setNormal(normal);
  made->setThickness(thickness);
  // The elevation is the start point's height in the plane; planar drops the end point's own
  // height.
  made->setElevation(wcsToEcs(start, normal).z);
  // The bulge belongs to vertex 0, the one segment; the last vertex starts no segment, so it gets
  // 0.
  made->addVertexAt(0, planar(start, normal), bulge, 0.0, 0.0);
  made->addVertexAt(1, planar(end, normal), 0.0, 0.0, 0.0);
  return handOver(source, std::move(made), polyline);
}

// Hands an empty 3D polyline over first, so that the vertices appended afterwards join the
// drawing with it.
Acad::ErrorStatus threeDPolyThrough(AcDbEntity* source, const AcGePoint3dArray& points, bool closed,
                                    AcDb3dPolyline*& polyline) {
  auto made = std::make_unique<AcDb3dPolyline>();
  if (closed) made->setClosed(true);
  const Acad::ErrorStatus es = handOver(source, std::move(made), polyline);
  // On a failed handover no vertices are added and `polyline` stays null.
  if (es != Acad::eObjectToBeDeleted) return es;
  for (const AcGePoint3d& point : points) {
    const Acad::ErrorStatus added = DvAdd3dVertex(polyline, point);
    // A failing vertex stops the additions; the polyline is already in the drawing with the
    // vertices added so far.
    if (added != Acad::eOk) return added;
  }
  return es;
}

// A vertex with widths 0 at the start, or else after the last one.
Acad::ErrorStatus add2dVertex(AcDb2dPolyline* polyline, bool atStart, const AcGePoint3d& point, double bulge,
                              AcDbObjectId& newId) {
  AcDb2dVertex* vertex = new AcDb2dVertex(point, bulge, 0.0, 0.0);
  vertex->setPropertiesFrom(polyline);
  const Acad::ErrorStatus es =
      atStart ? polyline->insertVertexAt(newId, AcDbObjectId::kNull, vertex) : polyline->appendVertex(newId, vertex);
  // The polyline did not take the vertex, so it is still owned here and must be deleted.
  if (es != Acad::eOk) {
    delete vertex;
    return es;
  }
  // Once added, the vertex belongs to the database and only needs closing.
  vertex->close();
  return Acad::eOk;
}

AcDbObjectId lastVertexOf(const AcDb2dPolyline* polyline) {
  std::unique_ptr<AcDbObjectIterator> vertices(polyline->vertexIterator());
  // start(true) places the iterator at the end, so its object is the last vertex; an empty
  // polyline gives kNull.
  vertices->start(true);
  return vertices->done() ? AcDbObjectId::kNull : vertices->objectId();
}

Acad::ErrorStatus setBulge(AcDb2dPolyline* polyline, AcDbObjectId vertexId, double bulge) {
  AcDb2dVertex* vertex = nullptr;
  Acad::ErrorStatus es = polyline->openVertex(vertex, vertexId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  es = vertex->setBulge(bulge);
  // Closed even when setBulge fails; that status is what is returned.
  vertex->close();
  return es;
}

}  // namespace

AcGePoint2d planar(const AcGePoint3d& point, const AcGeVector3d& normal) {
  // With normal (0,0,1) the plane's coordinates are the world's, so (3,4,5) gives (3,4).
  const AcGePoint3d inPlane = wcsToEcs(point, normal);
  return {inPlane.x, inPlane.y};
}

AcGePoint3d wcsToEcs(const AcGePoint3d& point, const AcGeVector3d& normal) {
  const ads_point in = {point.x, point.y, point.z};
  const ads_point axis = {normal.x, normal.y, normal.z};
  ads_point out = {point.x, point.y, point.z};
  // The false flag treats the input as a point rather than a displacement.
  acdbWcs2Ecs(in, out, axis, false);
  return {out[0], out[1], out[2]};
}

Acad::ErrorStatus lineToLwPoly(AcDbLine* line, AcDbPolyline*& polyline, unsigned int reserve) {
  return twoVertexLwPoly(line, line->normal(), line->thickness(), line->startPoint(), line->endPoint(), 0.0, reserve,
                         polyline);
}

Acad::ErrorStatus arcToLwPoly(AcDbArc* arc, AcDbPolyline*& polyline, unsigned int reserve) {
  double sweep = arc->endAngle() - arc->startAngle();
  // An arc from 3π/2 to π/2 gives -π, raised to π; its bulge tan(π/4) is 1, a half circle.
  if (sweep < 0.0) sweep += kTwoPi;
  AcGePoint3d start, end;
  arc->getStartPoint(start);
  arc->getEndPoint(end);
  return twoVertexLwPoly(arc, arc->normal(), arc->thickness(), start, end, std::tan(sweep / 4.0), reserve, polyline);
}

Acad::ErrorStatus lineTo3dPoly(AcDbLine* line, AcDb3dPolyline*& polyline) {
  AcGePoint3dArray points;
  points.append(line->startPoint());
  points.append(line->endPoint());
  return threeDPolyThrough(line, points, false, polyline);
}

Acad::ErrorStatus lwPolyTo3dPoly(AcDbPolyline* source, AcDb3dPolyline*& polyline) {
  // Only straight segments carry over, since a 3D polyline holds no arcs.
  if (!source->isOnlyLines()) return Acad::eIllegalEntityType;
  AcGePoint3dArray points;
  for (unsigned int index = 0; index < source->numVerts(); ++index) {
    AcGePoint3d point;
    source->getPointAt(index, point);
    points.append(point);
  }
  // The closing segment comes from setClosed, not from a repeated first point.
  return threeDPolyThrough(source, points, source->isClosed(), polyline);
}

Acad::ErrorStatus add2dPolyVertices(AcDb2dPolyline* polyline, const AcGePoint3dArray& points,
                                    const AcGeDoubleArray& bulges, bool atStart, AcDbObjectId& lastVertex) {
  const int count = points.length();
  const AcGeVector3d normal = polyline->normal();
  AcDbObjectId added;
  if (atStart) {
    // Each point goes before the current first vertex, so going from n-2 down to 0 leaves them in
    // order. For n=3: point 1 is inserted, then point 0 before it, giving 0, 1, then the old first
    // vertex (point 2).
    for (int k = count - 2; k >= 0; --k) {
      const Acad::ErrorStatus es = add2dVertex(polyline, true, wcsToEcs(points[k], normal), bulges[k], added);
      if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
  }
  // A null lastVertex is looked up once; later calls get back the last id added and skip the walk.
  if (lastVertex.isNull()) lastVertex = lastVertexOf(polyline);
  // The first arc belongs to the old last vertex: no zero-length segment before it.
  if (count > 0 && !lastVertex.isNull()) {
    const Acad::ErrorStatus es = setBulge(polyline, lastVertex, bulges[0]);
    if (es != Acad::eOk) return es;
  }
  // Point 0 is skipped: it is the old last vertex.
  for (int k = 1; k < count; ++k) {
    const Acad::ErrorStatus es = add2dVertex(polyline, false, wcsToEcs(points[k], normal), bulges[k], added);
    if (es != Acad::eOk) return es;
    lastVertex = added;
  }
  return Acad::eOk;
}

Acad::ErrorStatus add3dPolyVertices(AcDb3dPolyline* polyline, const AcGePoint3dArray& points, bool atStart) {
  const int count = points.length();
  if (atStart) {
    // Same reverse insertion as the 2D adder, without bulges.
    for (int k = count - 2; k >= 0; --k) {
      auto* vertex = new AcDb3dPolylineVertex(points[k]);
      vertex->setPropertiesFrom(polyline);
      AcDbObjectId added;
      const Acad::ErrorStatus es = polyline->insertVertexAt(added, AcDbObjectId::kNull, vertex);
      if (es != Acad::eOk) {
        delete vertex;
        return es;
      }
      vertex->close();
    }
    return Acad::eOk;
  }
  // Point 0 is skipped here too, being the polyline's last vertex.
  for (int k = 1; k < count; ++k) {
    const Acad::ErrorStatus es = DvAdd3dVertex(polyline, points[k]);
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}
