/*
 * Keeps one PlanIndex per block, built on the first query of that block and afterwards kept
 * current from database notices rather than rebuilt. The observer only records changed ids;
 * applyPendingChanges, run by indexOf at the start of every query, turns them into refreshes that
 * re-file each entity under its owning block. Because a reference's box depends on its definition,
 * a change inside a non-layout block marks that definition, and its references are queued in turn
 * until nothing is left. Reference tracking starts only when a definition first changes, with one
 * scan of all database slots.
 */
#include "duvrak/SpatialIndex.h"

#include <algorithm>
#include <optional>

#include "PlanIndex.h"
#include "duvrak/WindowContact.h"
#include "dbents.h"
#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

namespace duvrak::db {
namespace {

// The plan box the entity is filed under; nothing when it has no extents.
std::optional<PlanBox> planExtentsOf(const AcDbEntity& entity) {
  AcDbExtents extents;
  // An entity whose extents cannot be computed is not filed at all, so no query of this index
  // returns it.
  if (entity.getGeomExtents(extents) != Acad::eOk) return std::nullopt;
  return PlanBox::of(extents);
}

// The entity a block table record holds that is `id` or owns it (a vertex's polyline, an
// attribute's reference); `id` itself when its owner is no entity.
AcDbObjectId entityHeldByBlock(AcDbObjectId id) {
  // Climbs owners while the owner is itself an entity: for a vertex owned by a polyline that a
  // block holds, the polyline's id comes back, because the block above it is no entity; a
  // non-resident id stops the climb where it is.
  for (;;) {
    const AcDbObject* object = residentObject(id);
    if (object == nullptr) return id;
    const AcDbObjectId ownerId = object->ownerId();
    if (AcDbEntity::cast(residentObject(ownerId)) == nullptr) return id;
    id = ownerId;
  }
}

}  // namespace

class SpatialIndex::Observer : public DatabaseObserver {
 public:
  explicit Observer(SpatialIndex& index) : mIndex(index) {}
  void objectAppended(const AcDbObject& object) override { mIndex.noteChanged(object); }
  // Noted already when the change begins, so that a query made while the object is still open
  // reads it as it is then; noted again at its close.
  void objectAboutToChange(const AcDbObject& object) override { mIndex.noteChanged(object); }
  // The close notice ignores its flag; the entity itself is re-read at the next query.
  void objectClosedAfterChange(const AcDbObject& object, bool) override { mIndex.noteChanged(object); }

 private:
  SpatialIndex& mIndex;
};

// The observer holds a reference back to this index and is registered for exactly its lifetime,
// removed again in the destructor.
SpatialIndex::SpatialIndex(AcDbDatabase& database) : mDatabase(database), mObserver(std::make_unique<Observer>(*this)) {
  mDatabase.content().addObserver(mObserver.get());
}

SpatialIndex::~SpatialIndex() { mDatabase.content().removeObserver(mObserver.get()); }

void SpatialIndex::noteChanged(const AcDbObject& object) {
  const AcDbObjectId id = object.objectId();
  if (AcDbEntity::cast(&object) != nullptr) {
    // mPendingSet keeps each id queued once however many notices arrive, while mPending keeps
    // their order.
    if (mPendingSet.insert(id)) mPending.push_back(id);
    return;
  }
  // A block definition's own data (its origin) moves the references to it.
  if (const auto* block = AcDbBlockTableRecord::cast(&object)) {
    InternalReadScope reading;
    // Layout records are not recorded as definitions; their entities are refreshed one by one
    // instead.
    if (!block->isLayout()) mChangedDefinitions.insert(id);
  }
}

void SpatialIndex::applyPendingChanges() {
  InternalReadScope reading;
  std::unordered_set<AcDbObjectId> definitionsDone;
  // Loops because refreshing can mark further definitions and each definition queues its
  // references, which may sit inside other blocks; definitionsDone expands each definition once
  // per call, so definitions nested in a cycle still end the loop.
  while (!mPending.empty() || !mChangedDefinitions.empty()) {
    std::vector<AcDbObjectId> pending;
    // Swapped out first, so ids queued during these refreshes land in a fresh list for the next
    // round.
    pending.swap(mPending);
    mPendingSet.clear();
    // Many changed vertices of one polyline re-read the polyline once.
    ObjectIndexSet refreshed;
    for (const AcDbObjectId& id : pending) {
      const AcDbObjectId held = entityHeldByBlock(id);
      if (refreshed.insert(held)) refresh(held);
    }
    if (!mChangedDefinitions.empty()) {
      // The first changed definition triggers the full scan of references; from then on refresh
      // keeps both maps current.
      if (!mTracksReferences) trackReferences();
      std::unordered_set<AcDbObjectId> changed;
      changed.swap(mChangedDefinitions);
      for (const AcDbObjectId& definitionId : changed) {
        if (!definitionsDone.insert(definitionId).second) continue;
        const auto references = mReferencesToDefinition.find(definitionId);
        if (references == mReferencesToDefinition.end()) continue;
        for (const AcDbObjectId& referenceId : references->second) {
          if (mPendingSet.insert(referenceId)) mPending.push_back(referenceId);
        }
      }
    }
  }
}

void SpatialIndex::refresh(AcDbObjectId entityId) {
  // The old filing is removed before anything else, so an erased or moved entity, or one whose new
  // extents fail, leaves nothing behind.
  if (const AcDbObjectId filedUnder = mBlockOfEntity.find(entityId); !filedUnder.isNull()) {
    if (const auto index = mIndexes.find(filedUnder); index != mIndexes.end()) index->second->remove(entityId);
    mBlockOfEntity.erase(entityId);
  }
  if (mTracksReferences) untrackReference(entityId);

  const auto* entity = AcDbEntity::cast(residentObject(entityId));
  if (entity == nullptr) return;
  const AcDbObjectId blockId = entity->ownerId();
  const auto* block = AcDbBlockTableRecord::cast(residentObject(blockId));
  if (block == nullptr) return;
  // What a definition holds shapes every reference to it.
  if (!block->isLayout()) mChangedDefinitions.insert(blockId);
  if (entity->isErased()) return;
  if (mTracksReferences) {
    if (const auto* reference = AcDbBlockReference::cast(entity)) {
      trackReference(entityId, reference->blockTableRecord());
    }
  }
  // A block not yet queried has no index; its entities are picked up when indexOf first builds
  // one.
  const auto index = mIndexes.find(blockId);
  if (index == mIndexes.end()) return;
  if (const std::optional<PlanBox> box = planExtentsOf(*entity)) {
    index->second->insert(entityId, *box);
    mBlockOfEntity.set(entityId, blockId);
  }
}

void SpatialIndex::trackReferences() {
  mTracksReferences = true;
  DatabaseContent& content = mDatabase.content();
  // Scans every slot of the database content, keeping only live references whose owner is a block
  // table record.
  for (std::size_t slot = 0; slot < content.slotCount(); ++slot) {
    const auto* reference = AcDbBlockReference::cast(content.slotAt(slot)->object.get());
    if (reference != nullptr && !reference->isErased() &&
        AcDbBlockTableRecord::cast(residentObject(reference->ownerId())) != nullptr) {
      trackReference(reference->objectId(), reference->blockTableRecord());
    }
  }
}

void SpatialIndex::trackReference(AcDbObjectId referenceId, AcDbObjectId definitionId) {
  mDefinitionOfReference[referenceId] = definitionId;
  mReferencesToDefinition[definitionId].insert(referenceId);
}

void SpatialIndex::untrackReference(AcDbObjectId referenceId) {
  const auto tracked = mDefinitionOfReference.find(referenceId);
  if (tracked == mDefinitionOfReference.end()) return;
  const auto references = mReferencesToDefinition.find(tracked->second);
  if (references != mReferencesToDefinition.end()) {
    references->second.erase(referenceId);
    // Empty sets are dropped, so the map holds only definitions that still have references.
    if (references->second.empty()) mReferencesToDefinition.erase(references);
  }
  mDefinitionOfReference.erase(tracked);
}

PlanIndex* SpatialIndex::indexOf(AcDbObjectId blockId) {
  // Pending changes are applied even for a block already built, so every query sees the latest
  // edits.
  applyPendingChanges();
  if (const auto built = mIndexes.find(blockId); built != mIndexes.end()) return built->second.get();
  const auto* block = AcDbBlockTableRecord::cast(residentObject(blockId));
  // Unknown ids and blocks of another database give no index, which the queries read as nothing
  // found.
  if (block == nullptr || block->database() != &mDatabase) return nullptr;

  InternalReadScope reading;
  const EntityIdView entityIds = block->entityIds();
  std::vector<PlanIndex::Item> items;
  items.reserve(entityIds.size());
  // A block's entities come mostly in creation order: room for them all at once.
  if (!entityIds.empty()) {
    // Example: entities in slots 40 through 95 give the map the range 40..95 up front; min and max
    // also handle a list whose last entity has the lower slot.
    const std::size_t first = entityIds[0].slot()->index;
    const std::size_t last = entityIds[entityIds.size() - 1].slot()->index;
    mBlockOfEntity.cover(std::min(first, last), std::max(first, last));
  }
  for (const AcDbObjectId& entityId : entityIds) {
    const auto* entity = AcDbEntity::cast(residentObject(entityId));
    if (entity == nullptr || entity->isErased()) continue;
    if (const std::optional<PlanBox> box = planExtentsOf(*entity)) {
      items.push_back({entityId, *box});
      mBlockOfEntity.set(entityId, blockId);
    }
  }
  auto index = std::make_unique<PlanIndex>();
  index->build(std::move(items));
  return mIndexes.emplace(blockId, std::move(index)).first->second.get();
}

std::vector<AcDbObjectId> SpatialIndex::entitiesNear(AcDbObjectId blockId, const AcGePoint2d& point, double tolerance) {
  std::vector<AcDbObjectId> found;
  if (const PlanIndex* index = indexOf(blockId)) {
    // A negative tolerance counts as zero, so the probe is at least the point itself.
    index->forEachMeeting(PlanBox::around(point, std::max(tolerance, 0.0)),
                          [&found](AcDbObjectId id, const PlanBox&) { found.push_back(id); });
  }
  return found;
}

std::vector<AcDbObjectId> SpatialIndex::entitiesInside(AcDbObjectId blockId, const AcGePoint2d& corner1,
                                                       const AcGePoint2d& corner2) {
  std::vector<AcDbObjectId> found;
  const PlanBox window = PlanBox::ofCorners(corner1, corner2);
  if (const PlanIndex* index = indexOf(blockId)) {
    index->forEachMeeting(window, [&](AcDbObjectId id, const PlanBox& box) {
      // Meeting the window is only the first filter; entities whose boxes stick out of it are
      // dropped.
      if (window.contains(box)) found.push_back(id);
    });
  }
  return found;
}

std::vector<AcDbObjectId> SpatialIndex::entitiesCrossing(AcDbObjectId blockId, const AcGePoint2d& corner1,
                                                         const AcGePoint2d& corner2) {
  std::vector<AcDbObjectId> found;
  const PlanBox window = PlanBox::ofCorners(corner1, corner2);
  if (const PlanIndex* index = indexOf(blockId)) {
    InternalReadScope reading;
    index->forEachMeeting(window, [&](AcDbObjectId id, const PlanBox& box) {
      // A box wholly inside needs no geometry; otherwise the outline is tested, and an entity
      // whose outline test gives no answer (another kind, or a curve out of plan) is kept on the
      // strength of its box alone.
      if (window.contains(box)) {
        found.push_back(id);
        return;
      }
      const auto* entity = AcDbEntity::cast(residentObject(id));
      if (entity != nullptr && outlineMeetsWindow(*entity, window).value_or(true)) found.push_back(id);
    });
  }
  return found;
}

std::size_t SpatialIndex::entityCount(AcDbObjectId blockId) {
  const PlanIndex* index = indexOf(blockId);
  // An unknown block counts as zero entities.
  return index != nullptr ? index->size() : 0;
}

}  // namespace duvrak::db
