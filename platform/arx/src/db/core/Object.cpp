/*
 * Tracks each AcDbObject's open state and implements erasure, xdata, the extension dictionary,
 * persistent reactors and replacement. An object without a slot is outside any database and counts
 * as open for everything. A resident object needs a read count, a notify count or a write open to
 * be read, and a write open to be changed. Each assertWriteEnabled counts a change, and the first
 * recorded change of an open has DatabaseContent take a before-image. endWriteOpen restores that
 * image on cancel and reports the change at close.
 */
#include <algorithm>

#include "dbdict.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject);

namespace {

// Group code of the application name that begins each xdata group.
constexpr int kXDataApplication = 1001;
constexpr std::size_t kMaxXDataSize = 16383;

bool isXDataCode(int code) { return code >= 1000 && code <= 1071; }

AcDbRegAppTable* regAppTableOf(AcDbDatabase* database) {
  return database != nullptr ? AcDbRegAppTable::cast(duvrak::db::residentObject(database->regAppTableId())) : nullptr;
}

}  // namespace

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
  // A resident object deleted by mistake leaves its slot empty rather than deleted twice.
  if (mSlot != nullptr && mSlot->object.get() == this) {
    // release() empties the slot's pointer without deleting, and residentObject then yields null
    // for this id.
    [[maybe_unused]] AcDbObject* self = mSlot->object.release();
  }
}

namespace {

std::unique_ptr<std::vector<AcDbObjectId>> copyOf(const std::unique_ptr<std::vector<AcDbObjectId>>& ids) {
  // A null list stays null; otherwise the ids are copied, so the two objects share no list.
  return ids ? std::make_unique<std::vector<AcDbObjectId>>(*ids) : nullptr;
}

}  // namespace

// Only xdata, the extension dictionary and reactors are copied. The slot, owner, open state and
// erasure are not taken from `other`, and assignment below does the same.
AcDbObject::AcDbObject(const AcDbObject& other)
    : AcRxObject(other),
      mXData(other.mXData),
      mExtensionDictionary(other.mExtensionDictionary),
      mPersistentReactors(copyOf(other.mPersistentReactors)) {}

AcDbObject& AcDbObject::operator=(const AcDbObject& other) {
  if (this != &other) {
    mXData = other.mXData;
    mExtensionDictionary = other.mExtensionDictionary;
    mPersistentReactors = copyOf(other.mPersistentReactors);
  }
  return *this;
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(mSlot); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId) {
  assertWriteEnabled();
  mOwnerId = ownerId;
  return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const { return mSlot != nullptr ? mSlot->database : nullptr; }

void AcDbObject::getAcDbHandle(AcDbHandle& handle) const { handle = mSlot != nullptr ? mSlot->handle : AcDbHandle(); }

bool AcDbObject::isReadEnabled() const { return mSlot == nullptr || mReadCount > 0 || mWriteOpen; }

bool AcDbObject::isWriteEnabled() const { return mSlot == nullptr || mWriteOpen; }

bool AcDbObject::isNotifyEnabled() const { return mSlot == nullptr || mNotifyCount > 0 || mWriteOpen; }

// Starts a fresh write open. Clearing openedByAddition lets the first recorded change take a
// before-image, and any old image is dropped.
void AcDbObject::beginWriteOpen() {
  mWriteOpen = true;
  mModified = false;
  mSlot->openedByAddition = false;
  mSlot->beforeImage.reset();
}

void AcDbObject::endWriteOpen(bool cancelled) {
  duvrak::db::ObjectSlot& slot = *mSlot;
  // The class check stops an image of another class, as after handOverTo, from being restored into
  // this one. Without an image, cancelling keeps the changes. A restore counts as a change.
  if (cancelled && slot.beforeImage != nullptr && slot.beforeImage->isA() == isA()) {
    restoreData(*slot.beforeImage);
    mErased = slot.beforeImageErased;
    slot.database->content().countChange();
    ++slot.changes;
  }
  mWriteOpen = false;
  slot.beforeImage.reset();
  slot.openedByAddition = false;
  // Observers hear of the close only when a change was recorded, and the cancel flag is passed on.
  if (mModified) {
    mModified = false;
    slot.database->content().noteClosedAfterChange(*this, cancelled);
  }
}

Acad::ErrorStatus AcDbObject::close() {
  if (mSlot == nullptr) {
    return Acad::eOk;
  }
  // Each call ends one level of opening, in the order write, read, notify. An object not open at
  // all gives eNotOpenForRead.
  if (mWriteOpen) {
    endWriteOpen(false);
  } else if (mReadCount > 0) {
    --mReadCount;
  } else if (mNotifyCount > 0) {
    --mNotifyCount;
  } else {
    return Acad::eNotOpenForRead;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::cancel() {
  // Only a write open is rolled back; a read or notify open is simply closed.
  if (mSlot != nullptr && mWriteOpen) {
    endWriteOpen(true);
    return Acad::eOk;
  }
  return close();
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (mSlot == nullptr) {
    return Acad::eOk;
  }
  if (mWriteOpen) {
    return Acad::eWasOpenForWrite;
  }
  // Only a sole reader can upgrade, and not on a locked layer. Its read count turns into the write
  // open.
  if (mReadCount == 0) {
    return Acad::eNotOpenForRead;
  }
  if (mReadCount > 1) {
    return Acad::eHadMultipleReaders;
  }
  if (duvrak::db::DatabaseContent::isOnLockedLayer(*this)) {
    return Acad::eOnLockedLayer;
  }
  mReadCount = 0;
  beginWriteOpen();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (mSlot == nullptr) {
    return Acad::eOk;
  }
  if (!mWriteOpen) {
    return Acad::eNotOpenForWrite;
  }
  // The write open ends as it would on close, keeping the changes and notifying observers, and
  // then one read remains.
  endWriteOpen(false);
  mReadCount = 1;
  return Acad::eOk;
}

void AcDbObject::assertReadEnabled() const {
  if (!isReadEnabled() && !duvrak::db::InternalReadScope::active()) {
    throw duvrak::db::OpenStateError("object read while not open");
  }
}

void AcDbObject::assertWriteEnabled(bool /*autoUndo*/, bool recordModified) {
  if (mSlot == nullptr) {
    return;
  }
  if (!mWriteOpen) {
    throw duvrak::db::OpenStateError("object changed while not open for write");
  }
  duvrak::db::DatabaseContent& content = mSlot->database->content();
  // Every call counts a change on the database and the slot, which also invalidates the owned-id
  // list that nextEntity caches when this object is the owner.
  content.countChange();
  ++mSlot->changes;
  // Only the first recorded change in an open marks the object modified and takes the
  // before-image. With recordModified false, the change is only counted.
  if (!mModified && recordModified) {
    mModified = true;
    content.noteAboutToChange(*this, *mSlot);
  }
}

void AcDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled()) {
    throw duvrak::db::OpenStateError("object notified while not open");
  }
}

Acad::ErrorStatus AcDbObject::eraseOwned(AcDbObjectId ownedId, bool eraseIt) {
  if (!ownedId.isValid() || ownedId.isErased() == eraseIt) {
    return Acad::eOk;
  }
  AcDbObject* owned = nullptr;
  // Owned objects are opened with layer locks ignored, so erasing an owner reaches all of them.
  Acad::ErrorStatus status = duvrak::db::DatabaseContent::openObject(owned, ownedId, AcDb::kForWrite, true, nullptr,
                                                                     /*honourLayerLock=*/false);
  if (status != Acad::eOk) {
    return status;
  }
  status = owned->erase(eraseIt);
  owned->close();
  return status;
}

Acad::ErrorStatus AcDbObject::erase(bool eraseIt) {
  if (mSlot == nullptr) {
    return Acad::eNotInDatabase;
  }
  // The current state is checked before the write state, so even a closed object answers
  // eWasErased or eWasNotErased.
  if (mErased == eraseIt) {
    return eraseIt ? Acad::eWasErased : Acad::eWasNotErased;
  }
  if (!mWriteOpen) {
    return Acad::eNotOpenForWrite;
  }
  assertWriteEnabled();
  // The owner is marked first. Owned objects and the extension dictionary follow, every one is
  // tried, and the first failure's status is returned.
  mErased = eraseIt;
  AcDbObjectIdArray ownedIds;
  getOwnedObjectIds(ownedIds);
  ownedIds.append(mExtensionDictionary);
  Acad::ErrorStatus status = Acad::eOk;
  for (const AcDbObjectId& ownedId : ownedIds) {
    const Acad::ErrorStatus ownedStatus = eraseOwned(ownedId, eraseIt);
    if (status == Acad::eOk) {
      status = ownedStatus;
    }
  }
  return status;
}

void AcDbObject::getOwnedObjectIds(AcDbObjectIdArray&) const {}

void AcDbObject::objectAddedToDatabase(AcDbDatabase*) {}

// ---- Xdata ----

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  assertReadEnabled();
  return mXData.chain(regappName);
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  // Every check runs before anything changes. The chain must start with an application name, use
  // only xdata codes and name no empty application.
  if (xdata == nullptr) {
    return Acad::eInvalidInput;
  }
  if (xdata->restype != kXDataApplication) {
    return Acad::eInvalidResBuf;
  }
  for (const resbuf* item = xdata; item != nullptr; item = item->rbnext) {
    if (!isXDataCode(item->restype) ||
        (item->restype == kXDataApplication && (item->resval.rstring == nullptr || item->resval.rstring[0] == 0))) {
      return Acad::eInvalidResBuf;
    }
  }
  // Every application must be registered in the object's database.
  if (AcDbDatabase* db = database()) {
    const AcDbRegAppTable* regApps = regAppTableOf(db);
    for (const resbuf* item = xdata; item != nullptr; item = item->rbnext) {
      if (item->restype == kXDataApplication &&
          (regApps == nullptr || regApps->findRecord(item->resval.rstring).isNull())) {
        return Acad::eRegappIdNotFound;
      }
    }
  }

  // The new groups, checked for size before anything changes.
  duvrak::db::XDataBlock updated;
  // A failed merge returns its own status and keeps the old xdata.
  const Acad::ErrorStatus status = mXData.merged(xdata, updated);
  if (status != Acad::eOk) {
    return status;
  }
  if (updated.fileSize() > kMaxXDataSize) {
    return Acad::eXdataSizeExceeded;
  }
  assertWriteEnabled();
  mXData = std::move(updated);
  return Acad::eOk;
}

// ---- Extension dictionary ----

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (mSlot == nullptr) {
    return Acad::eNoDatabase;
  }
  if (!mExtensionDictionary.isNull() && !mExtensionDictionary.isErased()) {
    return Acad::eAlreadyInDb;
  }
  if (!mWriteOpen) {
    return Acad::eNotOpenForWrite;
  }
  assertWriteEnabled();
  // The unique_ptr deletes the dictionary if adding fails; after a successful add the database
  // owns it.
  auto dictionary = std::make_unique<AcDbDictionary>();
  AcDbObjectId dictionaryId;
  const Acad::ErrorStatus status = database()->addAcDbObject(dictionaryId, dictionary.get());
  if (status != Acad::eOk) {
    return status;
  }
  AcDbDictionary* added = dictionary.release();
  // The dictionary is still open for write from being added, so its owner is set and it is closed
  // here.
  added->setOwnerId(objectId());
  added->close();
  mExtensionDictionary = dictionaryId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (mExtensionDictionary.isNull()) {
    return Acad::eOk;
  }
  AcDbDictionary* dictionary = nullptr;
  // The dictionary is opened even when erased, so an erased dictionary is still cleared from this
  // object.
  Acad::ErrorStatus status = acdbOpenObject(dictionary, mExtensionDictionary, AcDb::kForWrite, true);
  if (status != Acad::eOk) {
    return status;
  }
  if (dictionary->numEntries() != 0) {
    dictionary->close();
    return Acad::eContainerNotEmpty;
  }
  if (!dictionary->isErased()) {
    status = dictionary->erase();
  }
  dictionary->close();
  // The id is cleared only after a successful erase; on failure this object still names the
  // dictionary.
  if (status == Acad::eOk) {
    assertWriteEnabled();
    mExtensionDictionary.setNull();
  }
  return status;
}

// ---- Persistent reactors ----

void AcDbObject::addPersistentReactor(AcDbObjectId reactorId) {
  // Null and repeated ids return before the write check, so they change nothing. The list is
  // created on first use.
  if (reactorId.isNull() || hasPersistentReactor(reactorId)) {
    return;
  }
  assertWriteEnabled();
  if (!mPersistentReactors) {
    mPersistentReactors = std::make_unique<std::vector<AcDbObjectId>>();
  }
  mPersistentReactors->push_back(reactorId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId reactorId) {
  if (!hasPersistentReactor(reactorId)) {
    return Acad::eKeyNotFound;
  }
  assertWriteEnabled();
  mPersistentReactors->erase(std::find(mPersistentReactors->begin(), mPersistentReactors->end(), reactorId));
  return Acad::eOk;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId reactorId) const {
  return mPersistentReactors &&
         std::find(mPersistentReactors->begin(), mPersistentReactors->end(), reactorId) != mPersistentReactors->end();
}

Acad::ErrorStatus AcDbObject::getPersistentReactors(AcDbObjectIdArray& reactorIds) const {
  assertReadEnabled();
  reactorIds.setLogicalLength(0);
  if (mPersistentReactors) {
    for (const AcDbObjectId& reactorId : *mPersistentReactors) {
      reactorIds.append(reactorId);
    }
  }
  return Acad::eOk;
}

// ---- Replacement ----

Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, bool keepXData, bool keepExtDict) {
  // The new object takes this object's slot, owner and write open, marked modified and not erased.
  // Xdata and the dictionary move only on request, while reactors always move. The caller must
  // close the new object and delete this one, as eObjectToBeDeleted signals.
  if (newObject == nullptr) {
    return Acad::eNullObjectPointer;
  }
  if (mSlot == nullptr || newObject->mSlot != nullptr || newObject == this) {
    return Acad::eIllegalReplacement;
  }
  if (!mWriteOpen) {
    return Acad::eNotOpenForWrite;
  }
  assertWriteEnabled();
  duvrak::db::ObjectSlot& slot = *mSlot;
  newObject->mSlot = &slot;
  newObject->mOwnerId = mOwnerId;
  newObject->mWriteOpen = true;
  newObject->mModified = true;
  newObject->mErased = false;
  if (keepXData) {
    newObject->mXData = std::move(mXData);
    mXData = duvrak::db::XDataBlock();
  }
  if (keepExtDict) {
    newObject->mExtensionDictionary = mExtensionDictionary;
    mExtensionDictionary.setNull();
  }
  newObject->mPersistentReactors = std::move(mPersistentReactors);

  // The slot now owns the new object; this one is new again, for the caller to delete.
  [[maybe_unused]] AcDbObject* handedOver = slot.object.release();
  slot.object.reset(newObject);
  mSlot = nullptr;
  mOwnerId.setNull();
  mWriteOpen = false;
  mModified = false;
  mReadCount = 0;
  mNotifyCount = 0;
  // The swap is counted as a change directly, because this object is no longer resident.
  slot.database->content().countChange();
  return Acad::eObjectToBeDeleted;
}
