// AcDb2dPolyline: the old-style planar polyline whose vertices are entities it owns.
#include <initializer_list>

#include "PlanarGeometry.h"
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb2dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, DuvrakDb)

using namespace duvrak::db;

AcDb2dPolyline::AcDb2dPolyline() = default;

AcDb2dPolyline::AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation, bool closed,
                               double defaultStartWidth, double defaultEndWidth, const AcGeDoubleArray* bulges)
    : mType(type),
      mClosed(closed),
      mElevation(elevation),
      mDefaultStartWidth(defaultStartWidth),
      mDefaultEndWidth(defaultEndWidth) {
  for (int i = 0; i < vertices.length(); ++i) {
    // A missing or shorter bulge array gives zero bulges, that is straight segments, for the
    // remaining vertices.
    const double bulge = bulges != nullptr && i < bulges->length() ? bulges->at(i) : 0.0;
    const AcGePoint3d& point = vertices[i];
    // Each vertex takes the polyline elevation in place of the point's own z.
    appendVertex(new AcDb2dVertex(AcGePoint3d(point.x, point.y, elevation), bulge, defaultStartWidth, defaultEndWidth));
  }
}

AcDb::Poly2dType AcDb2dPolyline::polyType() const {
  assertReadEnabled();
  return mType;
}

Acad::ErrorStatus AcDb2dPolyline::setPolyType(AcDb::Poly2dType type) {
  // Types outside the simple-to-cubic range are refused before the object is opened for write.
  if (type < AcDb::k2dSimplePoly || type > AcDb::k2dCubicSplinePoly) return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

bool AcDb2dPolyline::isClosed() const {
  assertReadEnabled();
  return mClosed;
}

Acad::ErrorStatus AcDb2dPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  mClosed = closed;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::makeClosed() { return setClosed(true); }

Acad::ErrorStatus AcDb2dPolyline::makeOpen() { return setClosed(false); }

double AcDb2dPolyline::elevation() const {
  assertReadEnabled();
  return mElevation;
}

Acad::ErrorStatus AcDb2dPolyline::setElevation(double elevation) {
  assertWriteEnabled();
  mElevation = elevation;
  return Acad::eOk;
}

AcGeVector3d AcDb2dPolyline::normal() const {
  assertReadEnabled();
  return mNormal;
}

Acad::ErrorStatus AcDb2dPolyline::setNormal(const AcGeVector3d& normal) {
  if (!isUsableNormal(normal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  mNormal = unitNormal(normal);
  return Acad::eOk;
}

double AcDb2dPolyline::thickness() const {
  assertReadEnabled();
  return mThickness;
}

Acad::ErrorStatus AcDb2dPolyline::setThickness(double thickness) {
  assertWriteEnabled();
  mThickness = thickness;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultStartWidth() const {
  assertReadEnabled();
  return mDefaultStartWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultStartWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mDefaultStartWidth = width;
  return Acad::eOk;
}

double AcDb2dPolyline::defaultEndWidth() const {
  assertReadEnabled();
  return mDefaultEndWidth;
}

Acad::ErrorStatus AcDb2dPolyline::setDefaultEndWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mDefaultEndWidth = width;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDb2dVertex* vertex) {
  AcDbObjectId ignored;
  return appendVertex(ignored, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex) {
  assertWriteEnabled();
  // A resident polyline passes its own entity properties to the new vertex. The overload without
  // an id discards the id of the inserted vertex.
  if (vertex != nullptr && isDatabaseResident()) vertex->setPropertiesFrom(this, false);
  return mVertices.insert(*this, vertex, AcDbObjectId::kNull, true, true, vertexId);
}

Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(const AcDbObjectId& indexVertexId, AcDb2dVertex* vertex) {
  AcDbObjectId ignored;
  return insertVertexAt(ignored, indexVertexId, vertex);
}

Acad::ErrorStatus AcDb2dPolyline::insertVertexAt(AcDbObjectId& vertexId, const AcDbObjectId& indexVertexId,
                                                 AcDb2dVertex* vertex) {
  assertWriteEnabled();
  // The new vertex is placed relative to indexVertexId.
  if (vertex != nullptr && isDatabaseResident()) vertex->setPropertiesFrom(this, false);
  return mVertices.insert(*this, vertex, indexVertexId, false, true, vertexId);
}

AcDbObjectIterator* AcDb2dPolyline::vertexIterator() const {
  assertReadEnabled();
  return mVertices.newIterator();
}

Acad::ErrorStatus AcDb2dPolyline::openVertex(AcDb2dVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                                             bool openErased) const {
  // The output is cleared first, so the caller sees null on any failure. Ids that this polyline
  // does not own are refused.
  vertex = nullptr;
  if (!mVertices.contains(vertexId)) return Acad::eInvalidInput;
  return acdbOpenObject(vertex, vertexId, mode, openErased);
}

Acad::ErrorStatus AcDb2dPolyline::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) {
  return acdbOpenObject(sequenceEnd, mVertices.sequenceEnd(), mode);
}

AcGePoint3d AcDb2dPolyline::vertexPosition(const AcDb2dVertex& vertex) const {
  assertReadEnabled();
  const AcGePoint3d position = vertex.position();
  // Vertex x and y are plane coordinates. The polyline elevation replaces the vertex z before
  // conversion to world.
  return planeToWorld(mNormal, AcGePoint3d(position.x, position.y, mElevation));
}

void AcDb2dPolyline::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const { mVertices.getOwnedIds(ownedIds); }

std::vector<AcDb2dPolyline::DrawnVertex> AcDb2dPolyline::drawnVertices() const {
  std::vector<DrawnVertex> drawn;
  mVertices.forEach([&drawn](const AcDbEntity& entity) {
    const AcDb2dVertex* vertex = AcDb2dVertex::cast(&entity);
    // Spline control vertices and non-vertex entities are skipped. The others keep the order of
    // mVertices with their bulges.
    if (vertex == nullptr || vertex->vertexType() == AcDb::k2dSplineCtlVertex) return;
    const AcGePoint3d position = vertex->position();
    drawn.push_back({AcGePoint2d(position.x, position.y), vertex->bulge()});
  });
  return drawn;
}

Acad::ErrorStatus AcDb2dPolyline::getStartPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  const std::vector<DrawnVertex> drawn = drawnVertices();
  if (drawn.empty()) return Acad::eDegenerateGeometry;
  point = planeToWorld(mNormal, AcGePoint3d(drawn.front().point.x, drawn.front().point.y, mElevation));
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::getEndPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  const std::vector<DrawnVertex> drawn = drawnVertices();
  if (drawn.empty()) return Acad::eDegenerateGeometry;
  // A closed polyline ends where it starts.
  const AcGePoint2d& last = mClosed ? drawn.front().point : drawn.back().point;
  point = planeToWorld(mNormal, AcGePoint3d(last.x, last.y, mElevation));
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  const std::vector<DrawnVertex> drawn = drawnVertices();
  if (drawn.empty()) return Acad::eInvalidExtents;
  const AcGeMatrix3d toWorld = transform * planeMatrix(mNormal);
  // A second pass at elevation + thickness covers the extruded face, and it runs only for a
  // nonzero thickness.
  for (const double elevation : {mElevation, mElevation + mThickness}) {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const bool last = i + 1 == drawn.size();
      const DrawnVertex& next = drawn[last ? 0 : i + 1];
      // The last vertex joins the first when closed. When open it becomes a zero-length straight
      // segment so its point still counts. Three closed vertices give segments 0-1, 1-2 and 2-0.
      addBulgeSegmentExtents(extents, toWorld, drawn[i].point, last && !mClosed ? drawn[i].point : next.point,
                             last && !mClosed ? 0.0 : drawn[i].bulge, elevation);
    }
    if (mThickness == 0.0) break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb2dPolyline::transformBy(const AcGeMatrix3d& transform) {
  // Only shape-keeping transforms are applied, so bulged arcs stay circular. Any other transform
  // returns eNotApplicable and changes nothing.
  if (!keepsShapes(transform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  const AcGeVector3d normal = transformedNormal(transform, mNormal);
  const double scale = transform.scale();
  const AcGeVector3d oldNormal = mNormal;
  const double oldElevation = mElevation;
  // The new elevation is the plane z of the transformed origin of the old plane.
  const AcGePoint3d planePoint = worldToPlane(normal, transform * planeToWorld(oldNormal, {0, 0, oldElevation}));
  const Acad::ErrorStatus status = mVertices.forEachForWrite([&](AcDbEntity& entity) {
    AcDb2dVertex* vertex = AcDb2dVertex::cast(&entity);
    if (vertex == nullptr) return Acad::eOk;
    const AcGePoint3d position = vertex->position();
    // Each vertex goes from the old plane to world, is transformed, and is then expressed in the
    // new plane.
    const AcGePoint3d world = transform * planeToWorld(oldNormal, AcGePoint3d(position.x, position.y, oldElevation));
    const AcGePoint3d moved = worldToPlane(normal, world);
    vertex->setPosition(AcGePoint3d(moved.x, moved.y, moved.z));
    vertex->setStartWidth(vertex->startWidth() * scale);
    vertex->setEndWidth(vertex->endWidth() * scale);
    return Acad::eOk;
  });
  mElevation = planePoint.z;
  // The thickness is multiplied by how far the transformed old normal points along the new one. A
  // mirror in the plane, z to -z with normal Z, keeps the normal Z and turns Z into -Z, so the
  // thickness changes sign.
  mThickness *= (transform * oldNormal).dotProduct(normal);
  mDefaultStartWidth *= scale;
  mDefaultEndWidth *= scale;
  mNormal = normal;
  // The members are updated even when the vertex pass fails. Its status is what gets returned.
  return status;
}

void AcDb2dPolyline::objectAddedToDatabase(AcDbDatabase* database) {
  AcDbCurve::objectAddedToDatabase(database);
  // The owned vertices are handed to the database along with the polyline.
  mVertices.ownerAdded(*this, database, this);
}
