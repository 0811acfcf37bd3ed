/*
 * Copies one object into a destination and records the source-to-copy pair in an AcDbIdMapping. It
 * recurses into the object's extension dictionary and, for owning classes, into what it owns
 * through a CopyFamily. clone makes the copy as a shell or with cloneData, then hands it to a
 * caller-supplied Placement that adds it to its owner. It then records the pair and queues the
 * source id among the map's untranslated keys. translateIds runs after the copies exist: it drains
 * those keys and rewrites reactor ids, Xrecord object names and Xdata handles that the map
 * redirects.
 */
#include "db/clone/ObjectCloner.h"

#include <cwchar>

#include "acutads.h"
#include "acutmem.h"
#include "db/clone/CopyFamilies.h"
#include "db/clone/RecordMerger.h"
#include "db/undo/ObjectStateAccess.h"
#include "dbdict.h"
#include "dbsymtb.h"
#include "dbxrecrd.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::db {

namespace {

constexpr int kXDataHandle = 1005;

// Group codes of Xrecord items that name objects.
bool isObjectNameCode(int code) {
  // Object names found under these codes are converted to ids and mapped in translateCopy.
  return (code >= 330 && code <= 369) || (code >= 390 && code <= 399) || (code >= 480 && code <= 481);
}

// Frees a result-buffer chain when it goes.
struct ChainOwner {
  resbuf* chain = nullptr;
  ~ChainOwner() { acutRelRb(chain); }
};

// Opens an object of the destination for the clone's own changes (erased ones too, any layer).
struct OpenForWrite {
  AcDbObject* object = nullptr;
  explicit OpenForWrite(AcDbObjectId id) {
    DatabaseContent::openObject(object, id, AcDb::kForWrite, true, nullptr, /*honourLayerLock=*/false);
  }
  ~OpenForWrite() {
    if (object != nullptr) object->close();
  }
  // Copying is deleted so that each opened object is closed exactly once.
  OpenForWrite(const OpenForWrite&) = delete;
  OpenForWrite& operator=(const OpenForWrite&) = delete;
};

}  // namespace

ObjectCloner::ObjectCloner(AcDbIdMapping& idMap, RecordMerger* records) : mIdMap(idMap), mRecords(records) {}

Acad::ErrorStatus ObjectCloner::checkCopyable(const AcDbObject& source) {
  // Symbol tables and their records are refused with eNotApplicable.
  if (AcDbSymbolTable::cast(&source) != nullptr || AcDbSymbolTableRecord::cast(&source) != nullptr) {
    return Acad::eNotApplicable;
  }
  if (copyFamilyOf(source) != nullptr) {
    // An owning class with a family can always be copied, because what it owns gets copies of its
    // own.
    return Acad::eOk;
  }
  // An owner of a class copied whole would share what it owns with its copy.
  AcDbObjectIdArray ownedIds;
  source.getOwnedObjectIds(ownedIds);
  // An object that owns nothing is copied whole.
  return ownedIds.isEmpty() ? Acad::eOk : Acad::eNotApplicable;
}

void ObjectCloner::mergeReferences(AcDbObject& copy, const AcDbObject& source) {
  // Without a RecordMerger, as when copying within one database, the copy's references are left as
  // they are.
  if (mRecords != nullptr) {
    mRecords->mergeReferences(copy, source, *this);
  }
}

Acad::ErrorStatus ObjectCloner::clone(const AcDbObject& source, const Placement& place, bool isPrimary,
                                      AcDbObjectId& copyId) {
  // copyId is cleared first, so the caller sees a null id on every failure before placement.
  copyId.setNull();
  InternalReadScope reading;
  Acad::ErrorStatus status = checkCopyable(source);
  if (status != Acad::eOk) {
    return status;
  }
  const CopyFamily* family = copyFamilyOf(source);
  std::unique_ptr<AcDbObject> copy = family != nullptr ? family->makeShell(source) : source.cloneData();
  // The copy gets an extension dictionary of its own below.
  ObjectStateAccess::setExtensionDictionary(*copy, AcDbObjectId());
  // References are merged before placement, while the copy is not yet in a database.
  mergeReferences(*copy, source);
  status = place(copy.get(), copyId);
  // On failure the unique_ptr still owns the copy and frees it, and nothing is recorded in the
  // map.
  if (status != Acad::eOk) {
    return status;
  }
  // After a successful placement the database owns the copy, which stays open until the close
  // below.
  AcDbObject* placed = copy.release();
  // The pair and its queued key are recorded before the extension dictionary and owned objects are
  // copied.
  mIdMap.assign(AcDbIdPair(source.objectId(), copyId, true, isPrimary));
  mIdMap.untranslatedKeys().push_back(source.objectId());
  // If the extension dictionary fails, the owned objects are not copied, but the copy is still
  // closed and copyId keeps its id.
  status = cloneExtensionDictionary(source, *placed);
  if (status == Acad::eOk && family != nullptr) {
    status = family->copyOwned(source, *placed, *this);
  }
  placed->close();
  return status;
}

Acad::ErrorStatus ObjectCloner::cloneExtensionDictionary(const AcDbObject& source, AcDbObject& copy) {
  const AcDbObject* dictionary = residentObject(source.extensionDictionary());
  if (dictionary == nullptr || dictionary->isErased()) {
    return Acad::eOk;
  }
  AcDbDatabase* database = copy.database();
  const AcDbObjectId ownerId = copy.objectId();
  AcDbObjectId dictionaryId;
  // The dictionary goes through this same clone, so its own entries and extension dictionary are
  // copied recursively. Its placement adds it to the database directly and then sets the copy as
  // its owner.
  const Acad::ErrorStatus status = clone(
      *dictionary,
      [database, ownerId](AcDbObject* dictionaryCopy, AcDbObjectId& id) {
        const Acad::ErrorStatus added = database->addAcDbObject(id, dictionaryCopy);
        if (added == Acad::eOk) {
          dictionaryCopy->setOwnerId(ownerId);
        }
        return added;
      },
      false, dictionaryId);
  // The id is set whenever placement succeeded, even if copying the entries failed afterwards.
  if (!dictionaryId.isNull()) {
    ObjectStateAccess::setExtensionDictionary(copy, dictionaryId);
  }
  return status;
}

void ObjectCloner::translateIds() {
  // The queue is moved out and cleared, so a second translateIds does not revisit these copies.
  std::vector<AcDbObjectId> keys = std::move(mIdMap.untranslatedKeys());
  mIdMap.untranslatedKeys().clear();
  InternalReadScope reading;
  for (const AcDbObjectId& key : keys) {
    AcDbIdPair pair(key, AcDbObjectId(), false);
    // Keys whose pair was deleted, or that are not marked as cloned, are skipped.
    if (!mIdMap.compute(pair) || !pair.isCloned()) {
      continue;
    }
    OpenForWrite opened(pair.value());
    if (opened.object != nullptr) {
      translateCopy(*opened.object);
    }
  }
}

void ObjectCloner::translateCopy(AcDbObject& copy) {
  // Persistent reactors.
  AcDbObjectIdArray reactors;
  copy.getPersistentReactors(reactors);
  for (const AcDbObjectId& reactor : reactors) {
    const AcDbObjectId mapped = mIdMap.valueOf(reactor);
    // A reactor is swapped only when the map sends it to a different id; reactors outside the
    // copied set stay as they are.
    if (!mapped.isNull() && mapped != reactor) {
      copy.removePersistentReactor(reactor);
      copy.addPersistentReactor(mapped);
    }
  }

  // Entity names in an Xrecord.
  if (auto* xrecord = AcDbXrecord::cast(&copy)) {
    ChainOwner data;
    bool changed = false;
    // Items are rewritten in place within the chain owned by ChainOwner, and the chain is set back
    // only if one of them changed.
    if (xrecord->rbChain(data.chain) == Acad::eOk) {
      for (resbuf* item = data.chain; item != nullptr; item = item->rbnext) {
        AcDbObjectId named;
        if (!isObjectNameCode(item->restype) || acdbGetObjectId(named, item->resval.rlname) != Acad::eOk) {
          continue;
        }
        const AcDbObjectId mapped = mIdMap.valueOf(named);
        // A name is counted as changed only if it is mapped to a different id and converts back to
        // an ads_name.
        if (!mapped.isNull() && mapped != named && acdbGetAdsName(item->resval.rlname, mapped) == Acad::eOk) {
          changed = true;
        }
      }
    }
    if (changed) {
      xrecord->setFromRbChain(*data.chain);
    }
  }

  // Handles in the Xdata.
  AcDbDatabase* origin = nullptr;
  mIdMap.origDb(origin);
  ChainOwner xdata{copy.xData()};
  bool changed = false;
  // Handles are looked up in the origin database; when no origin is set the loop does not run.
  for (resbuf* item = xdata.chain; origin != nullptr && item != nullptr; item = item->rbnext) {
    if (item->restype != kXDataHandle || item->resval.rstring == nullptr) {
      continue;
    }
    AcDbObjectId named;
    // With false, an unknown handle gets no new id and is skipped.
    if (origin->getAcDbObjectId(named, false, AcDbHandle(item->resval.rstring)) != Acad::eOk) {
      continue;
    }
    const AcDbObjectId mapped = mIdMap.valueOf(named);
    if (mapped.isNull() || mapped == named) {
      continue;
    }
    ACHAR* text = nullptr;
    // The new handle text is allocated before the old string is freed, so a failed allocation
    // leaves the item as it was.
    if (acutNewString(mapped.handle().text().c_str(), text) == Acad::eOk) {
      acutDelString(item->resval.rstring);
      item->resval.rstring = text;
      changed = true;
    }
  }
  if (changed) {
    // The rewritten chain is handed to setXData, and ChainOwner then frees it.
    copy.setXData(xdata.chain);
  }
}

}  // namespace duvrak::db
