/*
 * Puts new entities into a drawing and reads or erases existing ones. DvAppendToSpace is the
 * common way in: it picks the target block, applies the current document's colour and linetype for
 * new entities, and records the new id as the document's last appended entity. The line, polyline
 * and rectangle makers build on it. Each converts UCS input to world or entity coordinates and
 * sets the UCS normal. Makers use nothrow allocation and a unique_ptr, so an entity that fails to
 * append is deleted. The second DvAppendToSpace overload adds to a given block without any
 * per-document defaults.
 */
#include "DvEntities.h"

#include <memory>
#include <new>

#include "DvLayers.h"
#include "DvSymbolTables.h"
#include "DvSysVars.h"
#include "DvUcs.h"
#include "dbsymtb.h"
#include "dbxutil.h"

namespace {

constexpr wchar_t kModelSpace[] = L"*Model_Space";
constexpr wchar_t kPaperSpace[] = L"*Paper_Space";

bool isEmpty(LPCTSTR text) { return text == nullptr || *text == L'\0'; }

// The block new entities go to when the caller names none.
CString defaultBlock(const AcDbDatabase& database, const CDocData* document) {
  // A block named in the document's record takes precedence over the space in use.
  if (document != nullptr && !isEmpty(document->m_pNewEntBlockName)) return document->m_pNewEntBlockName;
  // Paper space itself is current: layout shown (TILEMODE 0) and no viewport entered (CVPORT 1).
  if (!database.tilemode() && DvGetVarInt(L"CVPORT") == 1) return kPaperSpace;
  return kModelSpace;
}

void applyNewEntityDefaults(AcDbEntity& entity, const CDocData& document) {
  // Only when a colour is set; true also gives it to the entity's sub-entities.
  if (document.m_pNewEntColor != nullptr) entity.setColor(*document.m_pNewEntColor, true);
  if (!document.m_newEntLinetype.isNull()) entity.setLinetype(document.m_newEntLinetype, true);
}

// Appends an entity made by the caller through DvAppendToSpace; deletes it when that fails.
// Returns it appended and open, or null.
template <class Entity>
Entity* appendOrDelete(std::unique_ptr<Entity> entity) {
  // On failure the unique_ptr deletes the entity when this returns.
  if (DvAppendToSpace(nullptr, entity.get()) != Acad::eOk) return nullptr;
  return entity.release();  // the database's now
}

// A new light-weight polyline through UCS points, closed, appended and closed.
void makeClosedPolyline(LPCTSTR layer, std::initializer_list<AcGePoint3d> corners) {
  AcDbPolyline* polyline = DvMkLwPline(layer, 0.0);
  // Null means nothing was appended, so there is nothing to fill or close.
  if (polyline == nullptr) return;
  for (const AcGePoint3d& corner : corners) DvAddLwVertex(polyline, corner, 0.0);
  // Closed only once every corner is in; close() then hands the polyline back to the database.
  polyline->setClosed(true);
  polyline->close();
}

void toAdsPoint(const AcGePoint3d& point, ads_point result) {
  result[X] = point.x;
  result[Y] = point.y;
  result[Z] = point.z;
}

}  // namespace

CDocData* DvSetNewEntColor(AcCmColor* color) {
  CDocData* document = CurDocData();
  // Without a document nothing is stored and null comes back.
  if (document != nullptr) document->m_pNewEntColor = color;
  return document;
}

Acad::ErrorStatus DvAppendToSpace(AcDbDatabase* database, AcDbEntity* entity, LPCTSTR blockName) {
  // A null database falls back to the working one; if that is also null, the result is
  // eNoDatabase.
  if (database == nullptr) database = DvWorkingDatabase();
  if (database == nullptr) return Acad::eNoDatabase;
  if (entity == nullptr) return Acad::eNullEntityPointer;
  CDocData* document = CurDocData();
  const CString name = isEmpty(blockName) ? defaultBlock(*database, document) : CString(blockName);
  // Defaults are applied before the append, so they stay on the entity even when the append fails.
  if (document != nullptr) applyNewEntityDefaults(*entity, *document);

  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus status = database->getBlockTable(table, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  AcDbBlockTableRecord* block = nullptr;
  status = table->getAt(name, block, AcDb::kForWrite);
  // The table is closed as soon as the block is open for write.
  table->close();
  if (status != Acad::eOk) return status;
  AcDbObjectId id;
  status = block->appendAcDbEntity(id, entity);
  // The last appended id is updated only on success and only with a document.
  if (status == Acad::eOk && document != nullptr) document->m_lastAppended = id;
  block->close();
  return status;
}

Acad::ErrorStatus DvAppendToSpace(AcDbObjectId& entityId, AcDbEntity* entity, AcDbObjectId blockId) {
  AcDbBlockTableRecord* block = nullptr;
  Acad::ErrorStatus status = acdbOpenObject(block, blockId, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  status = block->appendAcDbEntity(entityId, entity);
  block->close();
  return status;
}

Acad::ErrorStatus DvMkLine(LPCTSTR layer, const AcGePoint3d& start, const AcGePoint3d& end) {
  // Allocation failure gives null rather than an exception, which becomes eOutOfMemory.
  std::unique_ptr<AcDbLine> line(new (std::nothrow) AcDbLine(start, end));
  if (!line) return Acad::eOutOfMemory;
  DvPutOnLayer(line.get(), layer);
  line->setNormal(DvUcsNormal());
  const Acad::ErrorStatus status = DvAppendToSpace(nullptr, line.get());
  // On success the database owns the line, so it is released and closed. On failure the unique_ptr
  // deletes it.
  if (status == Acad::eOk) line.release()->close();
  return status;
}

Acad::ErrorStatus DvMkLineUcs(LPCTSTR layer, const AcGePoint3d& start, const AcGePoint3d& end) {
  return DvMkLine(layer, DvUcsToWcsPoint(start), DvUcsToWcsPoint(end));
}

AcDbPolyline* DvMkLwPline(LPCTSTR layer, double elevation) {
  std::unique_ptr<AcDbPolyline> polyline(new (std::nothrow) AcDbPolyline());
  if (!polyline) return nullptr;
  DvPutOnLayer(polyline.get(), layer);
  polyline->setNormal(DvUcsNormal());
  // The elevation is the plane's offset along the normal; vertices hold only two coordinates.
  polyline->setElevation(elevation);
  return appendOrDelete(std::move(polyline));
}

void DvAddLwVertex(AcDbPolyline* polyline, const AcGePoint3d& point, double bulge) {
  ads_point world;
  // The UCS point goes to the world first, then into the polyline's own coordinates below.
  toAdsPoint(DvUcsToWcsPoint(point), world);
  ads_point normal;
  // The normal is passed as a point at the vector's tip, because acdbWcs2Ecs takes an ads_point.
  toAdsPoint(AcGePoint3d::kOrigin + polyline->normal(), normal);
  // Prefilled with the world point, so that is what remains when the conversion does not write it.
  ads_point own = {world[X], world[Y], world[Z]};
  acdbWcs2Ecs(world, own, normal, false);  // leaves the world point for a normal without length
  // Index numVerts appends at the end; the converted Z is dropped, since the elevation carries it.
  polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(own[X], own[Y]), bulge);
}

Acad::ErrorStatus DvAdd3dVertex(AcDb3dPolyline* polyline, const AcGePoint3d& point) {
  std::unique_ptr<AcDb3dPolylineVertex> vertex(new (std::nothrow) AcDb3dPolylineVertex(point));
  if (!vertex) return Acad::eOutOfMemory;
  // The vertex takes on the polyline's properties, such as layer and colour, before it is
  // appended.
  vertex->setPropertiesFrom(polyline);
  const Acad::ErrorStatus status = polyline->appendVertex(vertex.get());
  if (status == Acad::eOk) vertex.release()->close();  // the polyline's now
  return status;
}

void DvMkRectangle(LPCTSTR layer, const AcGePoint3d& p1, const AcGePoint3d& p2) {
  // With p1 (0,0,0) and p2 (4,2,5), the corners are (0,0,0), (4,0,0), (4,2,5) and (0,2,5). The
  // second corner takes p1's Z and the fourth takes p2's.
  makeClosedPolyline(layer, {p1, AcGePoint3d(p2.x, p1.y, p1.z), p2, AcGePoint3d(p1.x, p2.y, p2.z)});
}

void DvMkRectangle(LPCTSTR layer, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                   const AcGePoint3d& p4) {
  makeClosedPolyline(layer, {p1, p2, p3, p4});
}

Acad::ErrorStatus DvGetExtents(AcDbObjectId entityId, AcDbExtents& extents) {
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus status = acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead);
  if (status != Acad::eOk) return status;
  status = entity->getGeomExtents(extents);
  entity->close();
  return status;
}

Acad::ErrorStatus DvGetExtents(const ads_name entity, AcDbExtents& extents) {
  AcDbObjectId id;
  const Acad::ErrorStatus status = acdbGetObjectId(id, entity);
  // A name that gives no id returns that status without opening anything.
  return status != Acad::eOk ? status : DvGetExtents(id, extents);
}

Acad::ErrorStatus DvEntDel(AcDbObjectId entityId) {
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus status = acdbOpenAcDbEntity(entity, entityId, AcDb::kForWrite);
  if (status != Acad::eOk) return status;
  // The entity is closed whatever erase returned.
  status = entity->erase();
  entity->close();
  return status;
}

AcDbObjectId DvLayerOf(AcDbObjectId entityId) {
  AcDbEntity* entity = nullptr;
  // An entity that cannot be read gives a null id, which DvIsLayerLocked turns into false.
  if (acdbOpenAcDbEntity(entity, entityId, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
  const AcDbObjectId layerId = entity->layerId();
  entity->close();
  return layerId;
}

bool DvIsLayerLocked(AcDbObjectId layerId) {
  AcDbLayerTableRecord* layer = nullptr;
  // A null id, or a layer that cannot be opened for read, counts as unlocked.
  if (layerId.isNull() || acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return false;
  const bool locked = layer->isLocked();
  layer->close();
  return locked;
}

bool DvIsOnLockedLayer(AcDbObjectId entityId) { return DvIsLayerLocked(DvLayerOf(entityId)); }
