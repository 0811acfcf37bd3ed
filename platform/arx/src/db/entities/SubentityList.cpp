// The owned entities of polylines and block references, kept by a new owner and in the database
// once the owner is there.
#include "duvrak/SubentityList.h"

#include <algorithm>

#include "dbents.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::db {
namespace {

// Closes an entity opened for a visit, however the visit ends.
struct OpenedEntity {
  AcDbEntity* entity = nullptr;
  // Closes the entity on every exit from the visit's scope, including the early return in
  // forEachForWrite and an exception thrown by the visitor.
  ~OpenedEntity() {
    if (entity != nullptr) entity->close();
  }
};

std::unique_ptr<AcDbEntity> copyOf(const AcDbEntity& entity) {
  std::unique_ptr<AcDbObject> copy = entity.cloneData();
  return std::unique_ptr<AcDbEntity>(static_cast<AcDbEntity*>(copy.release()));
}

}  // namespace

// Database ids are copied as values. Kept entities, which are not yet in a database, are cloned so
// that each list owns its own.
SubentityList::SubentityList(const SubentityList& other) : mIds(other.mIds), mSequenceEnd(other.mSequenceEnd) {
  mKept.reserve(other.mKept.size());
  for (const std::unique_ptr<AcDbEntity>& entity : other.mKept) mKept.push_back(copyOf(*entity));
}

SubentityList& SubentityList::operator=(const SubentityList& other) {
  if (this != &other) {
    // The full copy is built before *this is touched, so a failing clone leaves the target as it
    // was.
    SubentityList copy(other);
    *this = std::move(copy);
  }
  return *this;
}

SubentityList::~SubentityList() = default;

Acad::ErrorStatus SubentityList::insert(AcDbObject& owner, AcDbEntity* entity, AcDbObjectId after, bool atEnd,
                                        bool keepWhileNew, AcDbObjectId& newId) {
  newId.setNull();
  if (entity == nullptr) return Acad::eNullEntityPointer;
  if (entity->isDatabaseResident()) return Acad::eAlreadyInDb;
  // While the owner has no database, the entity is kept here, owned by the list, with newId left
  // null. It can only go first or last, since kept entities have no ids to place it after.
  if (owner.isNewObject()) {
    if (!keepWhileNew) return Acad::eNoDatabase;
    if (!atEnd && !after.isNull()) return Acad::eInvalidInput;
    mKept.insert(atEnd ? mKept.end() : mKept.begin(), std::unique_ptr<AcDbEntity>(entity));
    return Acad::eOk;
  }
  auto position = mIds.end();
  if (!atEnd) {
    // A null `after` means the front; otherwise the entity goes in the slot just past `after`.
    // With ids [A, B] and after = A, the entity lands between A and B, and an unknown id fails
    // before anything changes.
    position = after.isNull() ? mIds.begin() : std::find(mIds.begin(), mIds.end(), after);
    if (position == mIds.end()) return Acad::eInvalidInput;
    if (!after.isNull()) ++position;
  }
  AcDbDatabase* database = owner.database();
  // The entity and, for the first one, its sequence end get handles, or neither joins.
  if (database->content().objectsLeft() < 1 + (mSequenceEnd.isNull() ? 1u : 0u)) return Acad::eOutOfRange;
  entity->setOwnerId(owner.objectId());
  AcDbObjectId id;
  const Acad::ErrorStatus added = database->addAcDbObject(id, entity);
  if (added != Acad::eOk) return added;
  mIds.insert(position, id);
  newId = id;
  // The first entity to join also creates the sequence end, and that status is returned even
  // though the entity is already recorded.
  if (mSequenceEnd.isNull()) return makeSequenceEnd(owner, database);
  return Acad::eOk;
}

void SubentityList::ownerAdded(AcDbObject& owner, AcDbDatabase* database, const AcDbEntity* properties) {
  for (std::unique_ptr<AcDbEntity>& entity : mKept) {
    if (properties != nullptr) entity->setPropertiesFrom(properties, false);
    entity->setOwnerId(owner.objectId());
    AcDbObjectId id;
    if (database->addAcDbObject(id, entity.get()) == Acad::eOk) {
      // Once added, the database holds the entity, so it is released and closed. If adding fails,
      // the unique_ptr still owns it and clear() below deletes it.
      entity.release()->close();
      mIds.push_back(id);
    }
  }
  mKept.clear();
  // Makes the sequence end even when nothing was kept; its status is not checked here.
  if (mSequenceEnd.isNull()) makeSequenceEnd(owner, database);
}

Acad::ErrorStatus SubentityList::makeSequenceEnd(AcDbObject& owner, AcDbDatabase* database) {
  auto sequenceEnd = std::make_unique<AcDbSequenceEnd>();
  if (const AcDbEntity* ownerEntity = AcDbEntity::cast(&owner)) sequenceEnd->setPropertiesFrom(ownerEntity, false);
  sequenceEnd->setOwnerId(owner.objectId());
  const Acad::ErrorStatus added = database->addAcDbObject(mSequenceEnd, sequenceEnd.get());
  if (added != Acad::eOk) return added;
  sequenceEnd.release()->close();
  return Acad::eOk;
}

// The entries are gathered when this is called: database ids first, then kept entities by pointer
// with a null id.
AcDbObjectIterator* SubentityList::newIterator() const {
  std::vector<AcDbObjectIterator::Entry> entries;
  entries.reserve(mIds.size() + mKept.size());
  for (const AcDbObjectId& id : mIds) entries.push_back({id, nullptr});
  for (const std::unique_ptr<AcDbEntity>& entity : mKept) entries.push_back({AcDbObjectId::kNull, entity.get()});
  return new AcDbObjectIterator(std::move(entries));
}

void SubentityList::getOwnedIds(AcDbObjectIdArray& ids) const {
  for (const AcDbObjectId& id : mIds) ids.append(id);
  // Appends to `ids` without clearing it, with the sequence end last.
  if (!mSequenceEnd.isNull()) ids.append(mSequenceEnd);
}

bool SubentityList::contains(AcDbObjectId id) const {
  return !id.isNull() && std::find(mIds.begin(), mIds.end(), id) != mIds.end();
}

void SubentityList::forEach(const std::function<void(const AcDbEntity&)>& visit) const {
  for (const AcDbObjectId& id : mIds) {
    // Erased entries are skipped, and an entity that fails to open is skipped silently.
    if (id.isErased()) continue;
    OpenedEntity opened;
    if (acdbOpenAcDbEntity(opened.entity, id, AcDb::kForRead) == Acad::eOk) visit(*opened.entity);
  }
  for (const std::unique_ptr<AcDbEntity>& entity : mKept) visit(*entity);
}

Acad::ErrorStatus SubentityList::forEachForWrite(const std::function<Acad::ErrorStatus(AcDbEntity&)>& visit) {
  for (const AcDbObjectId& id : mIds) {
    if (id.isErased()) continue;
    OpenedEntity opened;
    Acad::ErrorStatus status = acdbOpenAcDbEntity(opened.entity, id, AcDb::kForWrite);
    if (status == Acad::eOk) status = visit(*opened.entity);
    // Stops at the first failure, whether in opening or in visiting, and returns it. Entities
    // already visited keep their changes.
    if (status != Acad::eOk) return status;
  }
  for (std::unique_ptr<AcDbEntity>& entity : mKept) {
    const Acad::ErrorStatus status = visit(*entity);
    if (status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

}  // namespace duvrak::db
