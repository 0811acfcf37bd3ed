// AcDbDatabase's deep clone (within the database and from another one) and block insertion.
#include <string>
#include <unordered_set>

#include "acutmem.h"
#include "db/clone/InsertionNesting.h"
#include "db/clone/ObjectCloner.h"
#include "db/clone/RecordMerger.h"
#include "dbdict.h"
#include "dbents.h"
#include "dbidmap.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"
#include "sorttab.h"

namespace {

using duvrak::db::DatabaseContent;
using duvrak::db::InternalReadScope;
using duvrak::db::ObjectCloner;
using duvrak::db::RecordMerger;
using duvrak::db::residentObject;

// An object of the database opened for write by the clone, closed when it goes.
struct OpenedForWrite {
  AcDbObject* object = nullptr;
  Acad::ErrorStatus status = Acad::eOk;
  explicit OpenedForWrite(AcDbObjectId id) {
    // The opener is asked not to honour layer locks, so a clone can write to an owner on a locked
    // layer. status keeps any failure for the caller.
    status = DatabaseContent::openObject(object, id, AcDb::kForWrite, false, nullptr, /*honourLayerLock=*/false);
  }
  ~OpenedForWrite() {
    if (object != nullptr) object->close();
  }
  // Copying is deleted so that the object is closed exactly once.
  OpenedForWrite(const OpenedForWrite&) = delete;
  OpenedForWrite& operator=(const OpenedForWrite&) = delete;
};

// The ids in the draw order of their block when they are all entities of one block that has a
// draw-order table; as given otherwise.
AcDbObjectIdArray inDrawOrder(const AcDbObjectIdArray& ids) {
  // blockId starts null, so the first entity sets it and each later one must share it. A
  // non-entity, an object that is not resident, or a second owner makes the function return the
  // ids unchanged.
  AcDbObjectId blockId;
  for (const AcDbObjectId& id : ids) {
    const AcDbObject* object = residentObject(id);
    if (object == nullptr || AcDbEntity::cast(object) == nullptr ||
        (!blockId.isNull() && object->ownerId() != blockId)) {
      return ids;
    }
    blockId = object->ownerId();
  }
  auto* block = AcDbBlockTableRecord::cast(residentObject(blockId));
  AcDbSortentsTable* sortents = nullptr;
  // The last argument false means no draw-order table is created; without one the given order
  // stands.
  if (block == nullptr || block->getSortentsTable(sortents, AcDb::kForRead, false) != Acad::eOk) {
    return ids;
  }
  AcDbObjectIdArray ordered = ids;
  // If the table cannot order the ids, the array is reset to the given order rather than kept
  // partly changed.
  if (sortents->getRelativeDrawOrder(ordered) != Acad::eOk) {
    ordered = ids;
  }
  sortents->close();
  return ordered;
}

// A name for a copy in the dictionary: the source's own, or with a number when it is taken.
std::wstring freeEntryName(const AcDbDictionary& dictionary, const std::wstring& name) {
  // The number is always appended to the original name, starting at 2. For example, with "Plan"
  // and "Plan_2" taken, the loop tries "Plan" and "Plan_2" and returns "Plan_3".
  std::wstring candidate = name;
  for (int number = 2; dictionary.has(candidate.c_str()); ++number) {
    candidate = name + L"_" + std::to_wstring(number);
  }
  return candidate;
}

// The name of the object in the dictionary that owns it; empty when none.
std::wstring entryNameOf(const AcDbObject& object) {
  // An owner that is not a dictionary (a block, say), or that does not list the object, gives an
  // empty name. nameAt allocates the name, which is freed once it has been copied.
  const auto* owner = AcDbDictionary::cast(residentObject(object.ownerId()));
  ACHAR* name = nullptr;
  if (owner == nullptr || owner->nameAt(object.objectId(), name) != Acad::eOk) {
    return {};
  }
  std::wstring text = name;
  acutDelString(name);
  return text;
}

// Copies the objects into the owner (a block or a dictionary of `destination`).
Acad::ErrorStatus cloneInto(AcDbDatabase& destination, AcDbDatabase& origin, const AcDbObjectIdArray& objectIds,
                            const AcDbObjectId& ownerId, AcDbIdMapping& idMap, RecordMerger* records,
                            bool deferXlation) {
  InternalReadScope reading;
  AcDbObject* owner = residentObject(ownerId);
  auto* block = AcDbBlockTableRecord::cast(owner);
  auto* dictionary = AcDbDictionary::cast(owner);
  // The owner must be a live block or dictionary that already belongs to the destination.
  if (owner == nullptr || owner->database() != &destination || owner->isErased() ||
      (block == nullptr && dictionary == nullptr)) {
    return Acad::eInvalidOwnerObject;
  }
  // Everything is checked before anything is copied.
  for (const AcDbObjectId& id : objectIds) {
    // Each source must be resident in origin and not erased, must be an entity when the owner is a
    // block, and must pass checkCopyable. The first failure returns before idMap is changed.
    const AcDbObject* object = residentObject(id);
    if (object == nullptr || object->database() != &origin) {
      return Acad::eWrongDatabase;
    }
    if (object->isErased()) {
      return Acad::eWasErased;
    }
    if (block != nullptr && AcDbEntity::cast(object) == nullptr) {
      return Acad::eInvalidOwnerObject;
    }
    if (const Acad::ErrorStatus status = ObjectCloner::checkCopyable(*object); status != Acad::eOk) {
      return status;
    }
  }
  // The map learns both databases only after the checks; translateCopy reads origDb to resolve
  // Xdata handles.
  idMap.setDestDb(&destination);
  idMap.setOrigDb(&origin);
  // The owner stays open for write until the function returns, because appendAcDbEntity and setAt
  // in the placement lambdas need it open that way.
  OpenedForWrite opened(ownerId);
  if (opened.status != Acad::eOk) {
    return opened.status;
  }
  ObjectCloner cloner(idMap, records);
  AcDbObjectIdArray copies;
  Acad::ErrorStatus status = Acad::eOk;
  // Sources are visited in draw order so that their copies can be moved to the top in that same
  // order below.
  for (const AcDbObjectId& id : inDrawOrder(objectIds)) {
    AcDbIdPair done(id, AcDbObjectId(), false);
    // A source that already has a cloned pair in the map is skipped, so it gets one copy. This
    // covers an id listed twice, or one copied earlier with the same map.
    if (idMap.compute(done) && done.isCloned()) {
      continue;
    }
    const AcDbObject& source = *residentObject(id);
    ObjectCloner::Placement place;
    if (block != nullptr) {
      place = [block](AcDbObject* copy, AcDbObjectId& copyId) {
        return block->appendAcDbEntity(copyId, static_cast<AcDbEntity*>(copy));
      };
    } else {
      // A dictionary copy keeps its source's entry name when that name is free, or gets a numbered
      // one when it is taken. It falls back to "*A", numbered if needed, when the source had no
      // name in a dictionary.
      std::wstring name = entryNameOf(source);
      name = freeEntryName(*dictionary, name.empty() ? std::wstring(L"*A") : name);
      place = [dictionary, name](AcDbObject* copy, AcDbObjectId& copyId) {
        return dictionary->setAt(name.c_str(), copy, copyId);
      };
    }
    AcDbObjectId copyId;
    // These copies are primary. A copy placed before its clone failed is still collected so that
    // it is moved in the draw order, and the loop stops at the first failure.
    status = cloner.clone(source, place, true, copyId);
    if (!copyId.isNull()) {
      copies.append(copyId);
    }
    if (status != Acad::eOk) {
      break;
    }
  }
  // The copies draw on top, in the order their sources drew.
  AcDbSortentsTable* sortents = nullptr;
  // Copies are moved only in a block that already has a draw-order table; they move as one group,
  // in the order they were collected.
  if (block != nullptr && !copies.isEmpty() && block->getSortentsTable(sortents, AcDb::kForWrite, false) == Acad::eOk) {
    sortents->moveToTop(copies);
    sortents->close();
  }
  // With deferXlation set, the keys stay queued in the map, so a later translateIds run on the
  // same map can translate them.
  if (!deferXlation) {
    cloner.translateIds();
  }
  // The status of a failed clone is returned, but the copies made before it stay in place.
  return status;
}

// Tells whoever watches the database that the references of the block changed with it.
void touchReferences(AcDbDatabase& database, AcDbObjectId blockId) {
  DatabaseContent& content = database.content();
  // Every slot of the database is scanned, because a reference to the block can sit in any block.
  for (std::size_t index = 0; index < content.slotCount(); ++index) {
    const auto* reference = AcDbBlockReference::cast(content.slotAt(index)->object.get());
    if (reference == nullptr || reference->isErased()) {
      continue;
    }
    {
      // blockTableRecord is read inside a read scope, which ends before the reference is opened
      // for write below.
      InternalReadScope reading;
      if (reference->blockTableRecord() != blockId) {
        continue;
      }
    }
    OpenedForWrite opened(reference->objectId());
    if (opened.object != nullptr) {
      // Opening the reference for write and asserting it marks it as changed without altering its
      // data; it is closed when opened goes out of scope.
      opened.object->assertWriteEnabled();
    }
  }
}

// Erases every entity of the block (open for write).
void eraseEntities(AcDbBlockTableRecord& block) {
  // Entities already erased are skipped; each other one is opened and erased, which empties the
  // definition so it can be refilled in place.
  for (const AcDbObjectId& id : block.entityIds()) {
    if (id.isErased()) {
      continue;
    }
    OpenedForWrite opened(id);
    if (opened.object != nullptr) {
      opened.object->erase();
    }
  }
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& ownerId,
                                                 AcDbIdMapping& idMap, bool deferXlation) {
  // Copying within one database uses the copy context, passes no RecordMerger and ignores
  // duplicate records.
  idMap.setContext(AcDb::kDcCopy, AcDb::kDrcIgnore);
  return cloneInto(*this, *this, objectIds, ownerId, idMap, nullptr, deferXlation);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& objectIds, const AcDbObjectId& ownerId,
                                                   AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                                   bool deferXlation) {
  // An empty list succeeds without touching idMap.
  if (objectIds.isEmpty()) {
    return Acad::eOk;
  }
  // The origin is taken from the first id alone; cloneInto then rejects any id that belongs to
  // another database.
  AcDbDatabase* origin = objectIds.first().database();
  if (origin == nullptr) {
    return Acad::eNullObjectId;
  }
  // Copying within the same database is handed to deepCloneObjects, which sets its own context and
  // ignores drc.
  if (origin == this) {
    return deepCloneObjects(objectIds, ownerId, idMap, deferXlation);
  }
  idMap.setContext(AcDb::kDcWblkObjects, drc);
  // Only this path builds a RecordMerger, and it carries the caller's drc.
  RecordMerger records(*origin, *this, idMap, drc);
  return cloneInto(*this, *origin, objectIds, ownerId, idMap, &records, deferXlation);
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source,
                                       bool /*preserveSourceDatabase: the source is never changed*/) {
  // blockId is cleared first, so it stays null on every failure before a block is added or found.
  blockId.setNull();
  if (source == nullptr || source == this || blockName == nullptr) {
    return Acad::eInvalidInput;
  }
  // The record is first built only to check the name: setName rejects a bad name and a layout name
  // is refused, all before the database changes.
  auto definition = std::make_unique<AcDbBlockTableRecord>();
  if (const Acad::ErrorStatus status = definition->setName(blockName); status != Acad::eOk) {
    return status;
  }
  if (definition->isLayout()) {
    return Acad::eIllegalReplacement;
  }
  // Self-reference and references to undefined blocks are refused before the block table is
  // touched.
  if (const Acad::ErrorStatus status = duvrak::db::checkInsertionNesting(*source, *this, blockName);
      status != Acad::eOk) {
    return status;
  }
  AcDbIdMapping idMap;
  idMap.setDestDb(this);
  idMap.setOrigDb(source);
  idMap.setContext(AcDb::kDcInsert, AcDb::kDrcIgnore);
  RecordMerger records(*source, *this, idMap, AcDb::kDrcIgnore);
  ObjectCloner cloner(idMap, &records);

  const auto* blocks = AcDbBlockTable::cast(residentObject(blockTableId()));
  if (blocks == nullptr) {
    return Acad::eMissingSymbolTable;
  }
  const AcDbObjectId existing = blocks->findRecord(blockName);
  AcDbBlockTableRecord* target = nullptr;
  if (!existing.isNull()) {
    // Redefined in place: the references keep pointing at it.
    Acad::ErrorStatus status = acdbOpenObject(target, existing, AcDb::kForWrite);
    if (status != Acad::eOk) {
      return status;
    }
    eraseEntities(*target);
    target->setOrigin(source->insbase());
    blockId = existing;
  } else {
    definition->setOrigin(source->insbase());
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus status = getBlockTable(table, AcDb::kForWrite);
    if (status != Acad::eOk) {
      return status;
    }
    // The definition is released from the unique_ptr only after the table has added it; if adding
    // fails, the unique_ptr frees it.
    status = table->add(blockId, definition.get());
    table->close();
    if (status != Acad::eOk) {
      return status;
    }
    target = definition.release();
  }
  // The source's model-space entities are copied into the target, existing or new. The target is
  // closed whatever the status, and translateIds then rewrites every copy recorded so far.
  const Acad::ErrorStatus status = records.copyBlockEntities(source->modelSpaceId(), *target, cloner);
  target->close();
  cloner.translateIds();
  // Only a redefined block can already have references in this database to notify.
  if (!existing.isNull()) {
    touchReferences(*this, blockId);
  }
  return status;
}
