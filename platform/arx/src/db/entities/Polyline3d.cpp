// AcDb3dPolyline: the old-style polyline in space whose vertices are entities it owns.
#include "dbents.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolyline, AcDbCurve, 0, 0, 0, POLYLINE, DuvrakDb)

AcDb3dPolyline::AcDb3dPolyline() = default;

AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, bool closed)
    : mType(type), mClosed(closed) {
  // Each point becomes a new vertex that the polyline owns. Its world position is stored as it is,
  // since this polyline has no plane or elevation.
  for (int i = 0; i < vertices.length(); ++i) appendVertex(new AcDb3dPolylineVertex(vertices[i]));
}

AcDb::Poly3dType AcDb3dPolyline::polyType() const {
  assertReadEnabled();
  return mType;
}

Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type) {
  // Types outside the simple-to-cubic range are refused before the object is opened for write.
  if (type < AcDb::k3dSimplePoly || type > AcDb::k3dCubicSplinePoly) return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

bool AcDb3dPolyline::isClosed() const {
  assertReadEnabled();
  return mClosed;
}

Acad::ErrorStatus AcDb3dPolyline::setClosed(bool closed) {
  assertWriteEnabled();
  mClosed = closed;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed() { return setClosed(true); }

Acad::ErrorStatus AcDb3dPolyline::makeOpen() { return setClosed(false); }

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex) {
  AcDbObjectId ignored;
  return appendVertex(ignored, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb3dPolylineVertex* vertex) {
  assertWriteEnabled();
  // A resident polyline passes its own entity properties to the new vertex before insertion. The
  // overload without an id discards the id.
  if (vertex != nullptr && isDatabaseResident()) vertex->setPropertiesFrom(this, false);
  return mVertices.insert(*this, vertex, AcDbObjectId::kNull, true, true, vertexId);
}

Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(const AcDbObjectId& indexVertexId, AcDb3dPolylineVertex* vertex) {
  AcDbObjectId ignored;
  return insertVertexAt(ignored, indexVertexId, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::insertVertexAt(AcDbObjectId& vertexId, const AcDbObjectId& indexVertexId,
                                                 AcDb3dPolylineVertex* vertex) {
  assertWriteEnabled();
  // As in appendVertex, properties are copied only once the polyline is in a database. The new
  // vertex is placed relative to indexVertexId.
  if (vertex != nullptr && isDatabaseResident()) vertex->setPropertiesFrom(this, false);
  return mVertices.insert(*this, vertex, indexVertexId, false, true, vertexId);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const {
  assertReadEnabled();
  return mVertices.newIterator();
}

Acad::ErrorStatus AcDb3dPolyline::openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId vertexId, AcDb::OpenMode mode,
                                             bool openErased) const {
  // The output is cleared first, so the caller sees null on any failure. Vertex ids this polyline
  // does not own are refused before any open.
  vertex = nullptr;
  if (!mVertices.contains(vertexId)) return Acad::eInvalidInput;
  return acdbOpenObject(vertex, vertexId, mode, openErased);
}

Acad::ErrorStatus AcDb3dPolyline::openSequenceEnd(AcDbSequenceEnd*& sequenceEnd, AcDb::OpenMode mode) {
  return acdbOpenObject(sequenceEnd, mVertices.sequenceEnd(), mode);
}

void AcDb3dPolyline::getOwnedObjectIds(AcDbObjectIdArray& ownedIds) const { mVertices.getOwnedIds(ownedIds); }

std::vector<AcGePoint3d> AcDb3dPolyline::drawnVertices() const {
  std::vector<AcGePoint3d> drawn;
  mVertices.forEach([&drawn](const AcDbEntity& entity) {
    const AcDb3dPolylineVertex* vertex = AcDb3dPolylineVertex::cast(&entity);
    // Control vertices and entities that are not vertices are left out. Only the vertices that are
    // drawn count for the end points and extents.
    if (vertex != nullptr && vertex->vertexType() != AcDb::k3dControlVertex) drawn.push_back(vertex->position());
  });
  return drawn;
}

Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  const std::vector<AcGePoint3d> drawn = drawnVertices();
  if (drawn.empty()) return Acad::eDegenerateGeometry;
  point = drawn.front();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const {
  assertReadEnabled();
  const std::vector<AcGePoint3d> drawn = drawnVertices();
  if (drawn.empty()) return Acad::eDegenerateGeometry;
  // A closed polyline ends where it starts, so the first drawn vertex is returned.
  point = mClosed ? drawn.front() : drawn.back();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::addTransformedExtents(const AcGeMatrix3d& transform, AcDbExtents& extents) const {
  assertReadEnabled();
  const std::vector<AcGePoint3d> drawn = drawnVertices();
  if (drawn.empty()) return Acad::eInvalidExtents;
  // Segments are straight, so the transformed vertices alone bound every segment, the closing one
  // included. An empty list gives eInvalidExtents.
  for (const AcGePoint3d& point : drawn) extents.addPoint(transform * point);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::transformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // Any transform is accepted, since straight segments stay straight. Every vertex is moved,
  // control vertices included, and the result of forEachForWrite is returned.
  return mVertices.forEachForWrite([&transform](AcDbEntity& entity) {
    AcDb3dPolylineVertex* vertex = AcDb3dPolylineVertex::cast(&entity);
    return vertex != nullptr ? vertex->setPosition(transform * vertex->position()) : Acad::eOk;
  });
}

void AcDb3dPolyline::objectAddedToDatabase(AcDbDatabase* database) {
  AcDbCurve::objectAddedToDatabase(database);
  // The owned vertices are handed to the database along with the polyline, after the base class
  // has run.
  mVertices.ownerAdded(*this, database, this);
}
