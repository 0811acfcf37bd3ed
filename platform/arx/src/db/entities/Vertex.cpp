// The vertices of the old-style polylines: AcDb2dVertex (entity coordinates, bulge, widths) and
// AcDb3dPolylineVertex (world coordinates).
#include "dbents.h"

// AcDbVertex is registered without a constructor of its own, and the two subclasses share the DXF
// name VERTEX.
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbVertex, AcDbEntity)
ACRX_DXF_DEFINE_MEMBERS(AcDb2dVertex, AcDbVertex, 0, 0, 0, VERTEX, DuvrakDb)
ACRX_DXF_DEFINE_MEMBERS(AcDb3dPolylineVertex, AcDbVertex, 0, 0, 0, VERTEX, DuvrakDb)

AcDbVertex::AcDbVertex() = default;

AcDb2dVertex::AcDb2dVertex() = default;

// Only setTangent and useTangent set mTangentUsed in this file, so passing a tangent here leaves
// that flag as declared.
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth,
                           double tangent)
    : mPosition(position), mBulge(bulge), mStartWidth(startWidth), mEndWidth(endWidth), mTangent(tangent) {}

AcDb::Vertex2dType AcDb2dVertex::vertexType() const {
  assertReadEnabled();
  return mType;
}

Acad::ErrorStatus AcDb2dVertex::setVertexType(AcDb::Vertex2dType type) {
  // The range test relies on the vertex types running in order from k2dVertex to
  // k2dCurveFitVertex. It runs before the write check, so a bad type changes nothing.
  if (type < AcDb::k2dVertex || type > AcDb::k2dCurveFitVertex) return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

AcGePoint3d AcDb2dVertex::position() const {
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

double AcDb2dVertex::bulge() const {
  assertReadEnabled();
  return mBulge;
}

// Any bulge is accepted, zero and negative included.
Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  assertWriteEnabled();
  mBulge = bulge;
  return Acad::eOk;
}

double AcDb2dVertex::startWidth() const {
  assertReadEnabled();
  return mStartWidth;
}

Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
  // A width of zero is allowed and negative widths are refused before the write check; the end
  // width follows the same rule.
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mStartWidth = width;
  return Acad::eOk;
}

double AcDb2dVertex::endWidth() const {
  assertReadEnabled();
  return mEndWidth;
}

Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
  if (width < 0.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  mEndWidth = width;
  return Acad::eOk;
}

double AcDb2dVertex::tangent() const {
  assertReadEnabled();
  return mTangent;
}

Acad::ErrorStatus AcDb2dVertex::setTangent(double tangent) {
  assertWriteEnabled();
  // Setting a tangent also marks it used; nothing here clears that mark.
  mTangent = tangent;
  mTangentUsed = true;
  return Acad::eOk;
}

bool AcDb2dVertex::isTangentUsed() const {
  assertReadEnabled();
  return mTangentUsed;
}

// Marks the stored tangent used without changing its value.
Acad::ErrorStatus AcDb2dVertex::useTangent() {
  assertWriteEnabled();
  mTangentUsed = true;
  return Acad::eOk;
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;

AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : mPosition(position) {}

AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const {
  assertReadEnabled();
  return mType;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setVertexType(AcDb::Vertex3dType type) {
  // The same ordered range test applies to the 3D types, from k3dSimpleVertex to k3dFitVertex.
  if (type < AcDb::k3dSimpleVertex || type > AcDb::k3dFitVertex) return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

AcGePoint3d AcDb3dPolylineVertex::position() const {
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}
