/*
 * Gives AcDbEntity its shared properties (layer, linetype, color, linetype scale, lineweight and
 * visibility), along with block lookup, extents and a highlight flag. Each setter checks its input
 * and then goes through applyProperty. applyProperty changes this entity and, on request, every
 * entity it directly owns, opening each one for write in turn. Names are looked up in the entity's
 * database, or in the working database for an entity not yet added, and ids must be live records
 * of the right class. When added, an entity swaps layer and linetype ids that do not belong to the
 * new database for the header defaults.
 */
#include "acutmem.h"
#include "dbapserv.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "duvrak/EntityExtents.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntity, AcDbObject);

namespace {

// A copy of a record's name for the caller; an empty text for a null id.
ACHAR* recordNameCopy(AcDbObjectId recordId) {
  // Any id that does not resolve to a symbol table record also gives empty text. The caller owns
  // the returned buffer.
  const auto* record = AcDbSymbolTableRecord::cast(duvrak::db::residentObject(recordId));
  ACHAR* copy = nullptr;
  acutNewString(record != nullptr ? record->nameText().c_str() : L"", copy);
  return copy;
}

// The database in which an entity looks its layer and linetype names up.
AcDbDatabase* lookupDatabase(const AcDbEntity& entity) {
  // An entity not yet added uses the working database, which may also be null.
  return entity.database() != nullptr ? entity.database() : acdbHostApplicationServices()->workingDatabase();
}

// The id of the named record of a table of `database`; null when there is none.
AcDbObjectId findRecordIn(AcDbObjectId tableId, const ACHAR* name) {
  const auto* table = AcDbSymbolTable::cast(duvrak::db::residentObject(tableId));
  return table != nullptr && name != nullptr ? table->findRecord(name) : AcDbObjectId();
}

// Whether `recordId` is a live record of class `recordClass` in `database` (any database when null).
bool isRecordOf(AcDbObjectId recordId, AcRxClass* recordClass, const AcDbDatabase* database) {
  // With a null database a record from any database passes, which is what an entity outside every
  // database checks against.
  const AcDbObject* record = duvrak::db::residentObject(recordId);
  return record != nullptr && record->isKindOf(recordClass) && !record->isErased() &&
         (database == nullptr || record->database() == database);
}

}  // namespace

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity() = default;
AcDbEntity::AcDbEntity(const AcDbEntity& other) = default;
AcDbEntity& AcDbEntity::operator=(const AcDbEntity& other) = default;

AcDbObjectId AcDbEntity::blockId() const {
  // The scope lets owners be read without opening them. The walk climbs through owning entities,
  // for example from a vertex to its polyline to the block record. It stops with a null id at an
  // unresolved id or at an owner that is not an entity.
  duvrak::db::InternalReadScope reading;
  for (AcDbObjectId owner = ownerId(); !owner.isNull();) {
    const AcDbObject* object = duvrak::db::residentObject(owner);
    if (object == nullptr) {
      break;
    }
    if (AcDbBlockTableRecord::cast(object) != nullptr) {
      return owner;
    }
    if (AcDbEntity::cast(object) == nullptr) {
      break;
    }
    owner = object->ownerId();
  }
  return {};
}

template <class Change>
Acad::ErrorStatus AcDbEntity::applyProperty(bool doSubents, Change change) {
  // This entity must be open for write, and it is changed before any owned entity is touched.
  assertWriteEnabled();
  change(*this);
  if (!doSubents) {
    return Acad::eOk;
  }
  AcDbObjectIdArray ownedIds;
  getOwnedObjectIds(ownedIds);
  Acad::ErrorStatus status = Acad::eOk;
  for (const AcDbObjectId& ownedId : ownedIds) {
    AcDbObject* owned = nullptr;
    // Only directly owned entities are changed. Each is opened for write with its layer lock
    // ignored, then changed and closed.
    const Acad::ErrorStatus openStatus =
        duvrak::db::DatabaseContent::openObject(owned, ownedId, AcDb::kForWrite, false, AcDbEntity::desc(),
                                                /*honourLayerLock=*/false);
    // Erased and non-entity owned objects are skipped without error.
    if (openStatus == Acad::eWasErased || openStatus == Acad::eNotThatKindOfClass) {
      continue;
    }
    if (openStatus != Acad::eOk) {
      // The first other failure is returned, but the remaining owned entities are still changed.
      status = status == Acad::eOk ? openStatus : status;
      continue;
    }
    auto* entity = static_cast<AcDbEntity*>(owned);
    entity->assertWriteEnabled();
    change(*entity);
    entity->close();
  }
  return status;
}

ACHAR* AcDbEntity::layer() const { return recordNameCopy(mLayerId); }

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* layerName, bool doSubents) {
  AcDbDatabase* db = lookupDatabase(*this);
  if (db == nullptr) {
    return Acad::eNoDatabase;
  }
  const AcDbObjectId layerId = findRecordIn(db->layerTableId(), layerName);
  // A name with no record, including a null name or a missing table, gives eKeyNotFound.
  return layerId.isNull() ? Acad::eKeyNotFound : setLayer(layerId, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId layerId, bool doSubents) {
  if (layerId.isNull()) {
    return Acad::eNullObjectId;
  }
  // The record must be a live layer record of this entity's database. An entity outside any
  // database accepts one from any database.
  if (!isRecordOf(layerId, AcDbLayerTableRecord::desc(), database())) {
    return Acad::eKeyNotFound;
  }
  return applyProperty(doSubents, [layerId](AcDbEntity& entity) { entity.mLayerId = layerId; });
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, bool doSubents) {
  return applyProperty(doSubents, [&color](AcDbEntity& entity) { entity.mColor = color.entityColor(); });
}

AcCmColor AcDbEntity::color() const {
  AcCmColor color;
  color.setColor(mColor.color());
  return color;
}

Adesk::UInt16 AcDbEntity::colorIndex() const { return mColor.colorIndex(); }

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 colorIndex, bool doSubents) {
  AcCmColor color;
  // Indexes above 256 are refused here, and AcCmColor may refuse others.
  if (colorIndex > 256 || color.setColorIndex(colorIndex) != Acad::eOk) {
    return Acad::eOutOfRange;
  }
  return setColor(color, doSubents);
}

ACHAR* AcDbEntity::linetype() const { return recordNameCopy(mLinetypeId); }

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  AcDbDatabase* db = lookupDatabase(*this);
  if (db == nullptr) {
    return Acad::eNoDatabase;
  }
  const AcDbObjectId linetypeId = findRecordIn(db->linetypeTableId(), linetypeName);
  return linetypeId.isNull() ? Acad::eKeyNotFound : setLinetype(linetypeId, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId linetypeId, bool doSubents) {
  if (linetypeId.isNull()) {
    return Acad::eNullObjectId;
  }
  if (!isRecordOf(linetypeId, AcDbLinetypeTableRecord::desc(), database())) {
    return Acad::eKeyNotFound;
  }
  return applyProperty(doSubents, [linetypeId](AcDbEntity& entity) { entity.mLinetypeId = linetypeId; });
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double scale, bool doSubents) {
  // Written as a negation so that NaN, zero and negative scales are all refused.
  if (!(scale > 0.0)) {
    return Acad::eInvalidInput;
  }
  return applyProperty(doSubents, [scale](AcDbEntity& entity) { entity.mLinetypeScale = scale; });
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight weight, bool doSubents) {
  return applyProperty(doSubents, [weight](AcDbEntity& entity) { entity.mLineWeight = weight; });
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  return applyProperty(doSubents, [visibility](AcDbEntity& entity) { entity.mVisibility = visibility; });
}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* other, bool doSubents) {
  if (other == nullptr) {
    return Acad::eNullEntityPointer;
  }
  // Ids of another database cannot be taken over; the defaults of this one stand instead.
  const AcDbDatabase* db = database();
  // When either entity has no database, the ids are taken over as they are.
  const bool sameDatabase = db == nullptr || other->database() == nullptr || other->database() == db;
  const AcDbObjectId layerId = sameDatabase ? other->mLayerId : mLayerId;
  const AcDbObjectId linetypeId = sameDatabase ? other->mLinetypeId : mLinetypeId;
  // Every value is read from `other` before any change, so each changed entity gets the same
  // values even when `other` is one of them.
  const AcCmEntityColor color = other->mColor;
  const double scale = other->mLinetypeScale;
  const AcDb::LineWeight weight = other->mLineWeight;
  const AcDb::Visibility visibility = other->mVisibility;
  return applyProperty(doSubents, [&](AcDbEntity& entity) {
    entity.mLayerId = layerId;
    entity.mLinetypeId = linetypeId;
    entity.mColor = color;
    entity.mLinetypeScale = scale;
    entity.mLineWeight = weight;
    entity.mVisibility = visibility;
  });
}

void AcDbEntity::setDatabaseDefaults() { setDatabaseDefaults(lookupDatabase(*this)); }

// A null database leaves the entity untouched, and visibility is never reset here.
void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db) {
  if (db == nullptr) {
    return;
  }
  assertWriteEnabled();
  const duvrak::db::DatabaseHeader& header = db->content().header();
  mLayerId = header.clayer;
  mLinetypeId = header.celtype;
  mColor = header.cecolor.entityColor();
  mLinetypeScale = header.celtscale;
  mLineWeight = header.celweight;
}

void AcDbEntity::objectAddedToDatabase(AcDbDatabase* db) {
  // What the entity lacks, or names in another database, comes from the database's defaults.
  const duvrak::db::DatabaseHeader& header = db->content().header();
  // addObjectWithHandle calls this once the slot is set, so db is the database just joined.
  if (!isRecordOf(mLayerId, AcDbLayerTableRecord::desc(), db)) {
    mLayerId = header.clayer;
  }
  if (!isRecordOf(mLinetypeId, AcDbLinetypeTableRecord::desc(), db)) {
    mLinetypeId = header.celtype;
  }
}

// The classes that compute their extents under any transform give them here untransformed.
const duvrak::db::TransformedExtents* AcDbEntity::transformedExtents() const {
  // Null for classes that do not derive from TransformedExtents.
  return dynamic_cast<const duvrak::db::TransformedExtents*>(this);
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
  const duvrak::db::TransformedExtents* exact = transformedExtents();
  // Such classes report eInvalidExtents rather than empty extents.
  if (exact == nullptr) return Acad::eInvalidExtents;
  extents.reset();
  return exact->addTransformedExtents(AcGeMatrix3d::kIdentity, extents);
}

Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::highlight() {
  // Only the flag changes; nothing is redrawn here.
  mHighlighted = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight() {
  mHighlighted = false;
  return Acad::eOk;
}
