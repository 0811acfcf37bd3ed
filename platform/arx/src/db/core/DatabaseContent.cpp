/*
 * Keeps the objects of one database in a list of slots, reachable by position and through a handle
 * index. Handles come from an offered list or run, or else from a handseed that each new slot
 * raises past its own handle. A process-wide registry under one mutex records which databases
 * exist and gives each one a serial, so code holding a raw pointer or serial can check it before
 * use. Adding an object leaves it open for write and tells the observers. Entity iteration runs
 * over main entities in the order added and steps into the entities each one owns.
 */
#include "duvrak/DatabaseContent.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rxclass.h"

namespace duvrak::db {

namespace {

// Every DatabaseContent not yet destroyed is in both containers. Serials count up from 1, so
// serial 0 finds no database.
struct LiveDatabases {
  std::mutex guard;
  std::unordered_set<const AcDbDatabase*> databases;
  std::unordered_map<std::uint64_t, AcDbDatabase*> bySerial;
  std::uint64_t lastSerial = 0;
};

// A function-local static is built on first use, so a database made during static initialisation
// still finds the registry.
LiveDatabases& liveDatabases() {
  static LiveDatabases live;
  return live;
}

// Once set, it stays set, and every later destructor hands its slots to leaveToProcessEnd instead
// of deleting the objects.
std::atomic<bool> objectsLeftToProcessEnd{false};

// The objects of databases gone while the process ends, still reachable (never freed).
void leaveToProcessEnd(ObjectSlots slots) {
  static std::mutex guard;
  static auto* const left = new std::vector<ObjectSlots>();
  std::lock_guard lock(guard);
  left->push_back(std::move(slots));
}

}  // namespace

void DatabaseObserver::objectAppended(const AcDbObject&) {}
void DatabaseObserver::objectAboutToChange(const AcDbObject&) {}
void DatabaseObserver::objectClosedAfterChange(const AcDbObject&, bool) {}

DatabaseContent::DatabaseContent(AcDbDatabase& database) : mDatabase(database) {
  LiveDatabases& live = liveDatabases();
  std::lock_guard lock(live.guard);
  live.databases.insert(&database);
  mSerial = ++live.lastSerial;
  live.bySerial.emplace(mSerial, &database);
}

DatabaseContent::~DatabaseContent() {
  {
    LiveDatabases& live = liveDatabases();
    std::lock_guard lock(live.guard);
    // Unregistering comes first, so isLive and liveDatabase already refuse this database while its
    // objects are being deleted or left behind.
    live.databases.erase(&mDatabase);
    live.bySerial.erase(mSerial);
  }
  if (objectsLeftToProcessEnd) {
    leaveToProcessEnd(std::move(mSlots));
    return;
  }
  // The newest objects go first: nothing older refers to them as its owner.
  for (auto slot = mSlots.rbegin(); slot != mSlots.rend(); ++slot) {
    slot->beforeImage.reset();
    slot->object.reset();
  }
}

void DatabaseContent::leaveObjectsToProcessEnd() { objectsLeftToProcessEnd = true; }

bool DatabaseContent::isLive(const AcDbDatabase* database) {
  LiveDatabases& live = liveDatabases();
  std::lock_guard lock(live.guard);
  return live.databases.count(database) != 0;
}

AcDbDatabase* DatabaseContent::liveDatabase(std::uint64_t serial) {
  LiveDatabases& live = liveDatabases();
  std::lock_guard lock(live.guard);
  const auto found = live.bySerial.find(serial);
  return found != live.bySerial.end() ? found->second : nullptr;
}

// The slot's index is its position, so the third slot gets index 2. The handseed then rises to one
// past the handle: adding handle 0x1F lifts a lower seed to 0x20.
ObjectSlot& DatabaseContent::newSlot(AcDbHandle handle) {
  ObjectSlot& slot = mSlots.emplace_back();
  slot.database = &mDatabase;
  slot.index = static_cast<std::uint32_t>(mSlots.size() - 1);
  slot.handle = handle;
  mSlotsByHandle.add(handle.value(), &slot);
  raiseHandseed(handleAfter(handle));
  return slot;
}

// This saturates rather than wrapping: the handle after kLastHandle is kLastHandle itself, which
// isFreeHandle never accepts.
AcDbHandle DatabaseContent::handleAfter(AcDbHandle handle) {
  return handle.value() == kLastHandle ? handle : AcDbHandle(handle.value() + 1);
}

Acad::ErrorStatus DatabaseContent::addObject(AcDbObjectId& id, AcDbObject* object) {
  // The count check runs only for an object that could be added; a null or resident object falls
  // through to the precise error below. The object needs room for itself plus
  // objectsJoiningWith(), so one that brings two others needs three free places.
  if (object != nullptr && !object->isDatabaseResident() && objectsLeft() < 1 + object->objectsJoiningWith()) {
    return Acad::eOutOfRange;
  }
  const AcDbHandle offered = takeOfferedHandle();
  return addObjectWithHandle(id, object, offered.isNull() ? mHandseed : offered);
}

bool DatabaseContent::isFreeHandle(AcDbHandle handle) const {
  return !handle.isNull() && handle.value() != kLastHandle && !mSlotsByHandle.contains(handle.value());
}

// Listed handles come off the back of mOfferedList first, and once it empties the run continues
// after the last one. With a list of 0x40 then 0x30, calls yield 0x30, 0x40, 0x41 while those are
// free. A used handle yields null, so the caller falls back to the handseed.
AcDbHandle DatabaseContent::takeOfferedHandle() {
  if (!mOfferedList.empty()) {
    const AcDbHandle listed = mOfferedList.back();
    mOfferedList.pop_back();
    if (!isFreeHandle(listed)) return {};
    if (mOfferedList.empty()) mOfferedHandles = handleAfter(listed);
    return listed;
  }
  // A run that reaches a used or null handle is dropped, so later calls stop trying it.
  if (!isFreeHandle(mOfferedHandles)) {
    mOfferedHandles = AcDbHandle();
    return {};
  }
  const AcDbHandle offered = mOfferedHandles;
  mOfferedHandles = handleAfter(offered);
  return offered;
}

Acad::ErrorStatus DatabaseContent::addObjectWithHandle(AcDbObjectId& id, AcDbObject* object, AcDbHandle handle) {
  if (object == nullptr) {
    return Acad::eNullObjectPointer;
  }
  // Every rejection comes before any state changes, so a failed add leaves the database as it was
  // and the caller still owns the object.
  if (object->isDatabaseResident()) {
    return Acad::eAlreadyInDb;
  }
  if (handle.isNull()) {
    return Acad::eNullHandle;
  }
  if (mSlots.size() >= kMostObjects) {
    return Acad::eOutOfRange;
  }
  if (mSlotsByHandle.contains(handle.value())) {
    return Acad::eHandleInUse;
  }
  ObjectSlot& slot = newSlot(handle);
  // From here the slot owns the object. The object stays open for write, so the caller must close
  // it. openedByAddition stops noteAboutToChange from taking a before-image or notifying during
  // this first open.
  slot.object.reset(object);
  slot.openedByAddition = true;
  object->mSlot = &slot;
  object->mWriteOpen = true;
  object->mModified = false;
  id = AcDbObjectId(&slot);
  ++mChangeCount;
  // The slot is set before this call, so database() and objectId() already answer inside it.
  object->objectAddedToDatabase(&mDatabase);
  noteAppended(*object);
  return Acad::eOk;
}

ObjectSlot* DatabaseContent::slotAt(std::size_t index) { return index < mSlots.size() ? &mSlots[index] : nullptr; }

ObjectSlot* DatabaseContent::slotOfHandle(AcDbHandle handle) const { return mSlotsByHandle.find(handle.value()); }

void DatabaseContent::raiseHandseed(AcDbHandle handle) {
  if (handle > mHandseed) {
    mHandseed = handle;
  }
}

void DatabaseContent::addMainEntity(const AcDbObjectId& entityId) {
  ObjectSlot* slot = entityId.slot();
  // Null ids, entities of another database and entities already listed are ignored, so each entity
  // appears at most once.
  if (slot == nullptr || slot->database != &mDatabase || slot->mainEntityPosition != ObjectSlot::kNoPosition) {
    return;
  }
  slot->mainEntityPosition = static_cast<std::uint32_t>(mMainEntities.size());
  mMainEntities.push_back(entityId);
}

AcDbObjectId DatabaseContent::lastMainEntity() const {
  for (auto entity = mMainEntities.rbegin(); entity != mMainEntities.rend(); ++entity) {
    if (!entity->isErased()) {
      return *entity;
    }
  }
  return {};
}

AcDbObjectId DatabaseContent::firstLiveMainEntityFrom(std::size_t position) const {
  for (; position < mMainEntities.size(); ++position) {
    if (!mMainEntities[position].isErased()) {
      return mMainEntities[position];
    }
  }
  return {};
}

AcDbObjectId DatabaseContent::nextOwnedEntity(const AcDbObjectId& current, const AcDbObjectId& owner) const {
  // The caller passes an owner that has a slot. The owner's id list is cached in mOwnedWalk and
  // rebuilt only when the owner or its change count differs, because every write to the owner
  // bumps slot->changes.
  const AcDbObject* container = owner.slot()->object.get();
  if (container == nullptr) {
    return {};
  }
  OwnedWalk& walk = mOwnedWalk;
  const bool walkIsCurrent = walk.owner == owner && walk.ownerChanges == owner.slot()->changes;
  if (!walkIsCurrent) {
    walk.owner = owner;
    walk.ownerChanges = owner.slot()->changes;
    walk.owned.setLogicalLength(0);
    container->getOwnedObjectIds(walk.owned);
    walk.position = -1;
  }
  // From the owner itself (no current owned entity) the walk starts at the first one.
  if (current == owner) {
    walk.position = -1;
  } else if (walk.position < 0 || walk.position >= walk.owned.length() || walk.owned[walk.position] != current) {
    walk.position = walk.owned.find(current);
    if (walk.position < 0) {
      return {};
    }
  }
  for (++walk.position; walk.position < walk.owned.length(); ++walk.position) {
    const AcDbObjectId& candidate = walk.owned[walk.position];
    if (candidate.isValid() && !candidate.isErased() && AcDbEntity::cast(candidate.slot()->object.get()) != nullptr) {
      return candidate;
    }
  }
  return {};
}

// Take a main entity M that owns A and B. Null gives the first live main entity, M gives A, A
// gives B, and B gives the next live main entity after M. An entity owned more than one level down
// goes straight to the next main entity.
AcDbObjectId DatabaseContent::nextEntity(AcDbObjectId current) const {
  if (current.isNull()) {
    return firstLiveMainEntityFrom(0);
  }
  ObjectSlot* slot = current.slot();
  if (slot->database != &mDatabase || slot->object == nullptr) {
    return {};
  }
  // The main entity that `current` is, or that owns it.
  AcDbObjectId mainEntity = current;
  while (!mainEntity.isNull() && mainEntity.slot()->mainEntityPosition == ObjectSlot::kNoPosition) {
    const AcDbObject* object = mainEntity.slot()->object.get();
    mainEntity = object != nullptr && AcDbEntity::cast(object) != nullptr ? object->ownerId() : AcDbObjectId();
  }
  if (mainEntity.isNull()) {
    return {};
  }
  if (current == mainEntity || current.slot()->object->ownerId() == mainEntity) {
    const AcDbObjectId owned = nextOwnedEntity(current, mainEntity);
    if (!owned.isNull()) {
      return owned;
    }
  }
  return firstLiveMainEntityFrom(mainEntity.slot()->mainEntityPosition + 1);
}

void DatabaseContent::addObserver(DatabaseObserver* observer) {
  // Null and repeated observers are ignored. Observers are held only by pointer, so each must be
  // removed before it is destroyed.
  if (observer != nullptr && std::find(mObservers.begin(), mObservers.end(), observer) == mObservers.end()) {
    mObservers.push_back(observer);
  }
}

void DatabaseContent::removeObserver(DatabaseObserver* observer) {
  mObservers.erase(std::remove(mObservers.begin(), mObservers.end(), observer), mObservers.end());
}

void DatabaseContent::noteAppended(const AcDbObject& object) {
  for (DatabaseObserver* observer : mObservers) {
    observer->objectAppended(object);
  }
}

void DatabaseContent::noteAboutToChange(AcDbObject& object, ObjectSlot& slot) {
  // An object being set up in the open that added it has no earlier state.
  if (slot.openedByAddition) {
    return;
  }
  // The image is taken only at the first recorded change of an open, since assertWriteEnabled
  // calls this once per open; endWriteOpen restores it on cancel.
  if (mBeforeImagesKept) {
    slot.beforeImage = object.cloneData();
    slot.beforeImageErased = object.isErased();
  }
  for (DatabaseObserver* observer : mObservers) {
    observer->objectAboutToChange(object);
  }
}

void DatabaseContent::noteClosedAfterChange(const AcDbObject& object, bool cancelled) {
  for (DatabaseObserver* observer : mObservers) {
    observer->objectClosedAfterChange(object, cancelled);
  }
}

AcDbObject* residentObject(AcDbObjectId id) { return id.slot() != nullptr ? id.slot()->object.get() : nullptr; }

}  // namespace duvrak::db
