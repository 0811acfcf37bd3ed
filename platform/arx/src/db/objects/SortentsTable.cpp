/*
 * Keeps the draw order of one block's entities as a key per entity, lower keys drawn first.
 * Entities added to the block since the keys last changed have no key and draw after every keyed
 * one, in the block's list order. placeNewEntities gives them keys before any move, and
 * mPlacedListLength with mLastPlacedListEntry let it and unplacedEntities scan only the list's new
 * tail. Moves put moved entities at either end of the order or into the gap beside a target, and
 * renumber spreads all keys kKeyGap apart again when a gap has no room left.
 */
#include "sorttab.h"

#include <algorithm>
#include <utility>
#include <unordered_set>

#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject, 0, 0, 0, SORTENTSTABLE, ACAD);

namespace {

// Null when the id is not resident or names something other than a block table record.
const AcDbBlockTableRecord* residentBlock(AcDbObjectId blockId) {
  return AcDbBlockTableRecord::cast(duvrak::db::residentObject(blockId));
}

// The distance between neighbouring keys given afresh: room for entities moved between them
// (each move into a gap halves it at worst, so the order is numbered afresh after some thirty
// moves into one place, not after every few).
constexpr long long kKeyGap = 1LL << 32;

}  // namespace

AcDbSortentsTable::AcDbSortentsTable() = default;
AcDbSortentsTable::~AcDbSortentsTable() = default;

AcDbObjectId AcDbSortentsTable::blockId() const { return mBlockId; }

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId blockId) {
  // The block is checked before the write check, so a rejected id leaves the table as it was; the
  // previous block's keys are all dropped.
  if (residentBlock(blockId) == nullptr) {
    return Acad::eWrongObjectType;
  }
  assertWriteEnabled();
  mBlockId = blockId;
  mKeys.clear();
  mLowestKey = 0;
  mHighestKey = 0;
  mPlacedListLength = 0;
  mLastPlacedListEntry = AcDbObjectId();
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbSortentsTable::unplacedEntities() const {
  const AcDbBlockTableRecord* block = residentBlock(mBlockId);
  if (block == nullptr) {
    return {};
  }
  const auto& listed = block->entityIds();
  // The list only grows while it starts as it did: then only its new tail can hold new entities.
  const bool grownOnly = mPlacedListLength <= listed.size() &&
                         (mPlacedListLength == 0 || listed[mPlacedListLength - 1] == mLastPlacedListEntry);
  std::vector<AcDbObjectId> unplaced;
  // E.g. with three placed and the list now five long, still ending as before at index 2, only
  // indexes 3 and 4 are scanned; if that entry changed, the whole list is.
  for (std::size_t index = grownOnly ? mPlacedListLength : 0; index < listed.size(); ++index) {
    if (keyOf(listed[index]) == nullptr) {
      unplaced.push_back(listed[index]);
    }
  }
  return unplaced;
}

void AcDbSortentsTable::placeNewEntities() {
  const AcDbBlockTableRecord* block = residentBlock(mBlockId);
  if (block == nullptr) {
    return;
  }
  const std::vector<AcDbObjectId> unplaced = unplacedEntities();
  if (!unplaced.empty()) {
    // An empty table starts at 0; otherwise new keys go on one gap above the highest in list
    // order, e.g. a highest of 2^33 gives 3·2^32, 4·2^32 and so on.
    OrderKey next = mKeys.empty() ? 0 : mHighestKey + kKeyGap;
    if (mKeys.empty()) {
      mLowestKey = next;
    }
    std::vector<Placed> added;
    added.reserve(unplaced.size());
    for (const AcDbObjectId& id : unplaced) {
      added.push_back({id, next});
      mHighestKey = next;
      next += kKeyGap;
    }
    mKeys.insert(std::move(added));
  }
  const auto& listed = block->entityIds();
  // Recorded even when nothing was added, so the next scan starts past this tail.
  mPlacedListLength = listed.size();
  mLastPlacedListEntry = mPlacedListLength > 0 ? listed[mPlacedListLength - 1] : AcDbObjectId();
}

std::vector<AcDbSortentsTable::Placed> AcDbSortentsTable::byKey(bool drawnOnly) const {
  std::vector<Placed> sorted;
  sorted.reserve(mKeys.size());
  mKeys.forEachByKey([&](const Placed& entry) {
    // Entries come in ascending key order; with drawnOnly, entities erased or now owned by another
    // block are left out.
    if (!drawnOnly || isDrawn(entry.id)) {
      sorted.push_back(entry);
    }
  });
  return sorted;
}

bool AcDbSortentsTable::isDrawn(AcDbObjectId id) const {
  // Not drawn when null, erased, not resident or owned by another block.
  if (id.isNull() || id.isErased()) {
    return false;
  }
  const AcDbObject* entity = duvrak::db::residentObject(id);
  return entity != nullptr && entity->ownerId() == mBlockId;
}

std::vector<AcDbObjectId> AcDbSortentsTable::drawOrder() const {
  if (residentBlock(mBlockId) == nullptr) {
    return {};
  }
  // The placed entities by key, then the entities added since, each entity once.
  std::vector<AcDbObjectId> order;
  order.reserve(mKeys.size());
  for (const Placed& entry : byKey(true)) {
    order.push_back(entry.id);
  }
  for (const AcDbObjectId& id : unplacedEntities()) {
    if (!id.isErased()) {
      order.push_back(id);
    }
  }
  return order;
}

void AcDbSortentsTable::setKey(AcDbObjectId id, OrderKey key) {
  mKeys.set(id, key);
  // The bounds only widen here, so they stay at or beyond every held key, which top and bottom
  // moves rely on.
  mLowestKey = std::min(mLowestKey, key);
  mHighestKey = std::max(mHighestKey, key);
}

// Drawn entities take keys 0, 2^32, 2^33 and so on in the order given, then the undrawn follow in
// their old order: order [a, b] with undrawn c gives a 0, b 2^32, c 2^33 and a highest key of
// 2^33.
void AcDbSortentsTable::renumber(const std::vector<AcDbObjectId>& order) {
  OrderKey key = 0;
  mLowestKey = key;
  // Entities no longer drawn (erased, moved to another block) keep their order above the others,
  // so that an undone erasure finds them placed.
  const std::vector<Placed> notDrawn = [this] {
    std::vector<Placed> all = byKey(false);
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Placed& entry) { return isDrawn(entry.id); }),
              all.end());
    return all;
  }();
  std::vector<Placed> renumbered;
  renumbered.reserve(order.size() + notDrawn.size());
  for (const AcDbObjectId& id : order) {
    renumbered.push_back({id, key});
    key += kKeyGap;
  }
  for (const Placed& entry : notDrawn) {
    renumbered.push_back({entry.id, key});
    key += kKeyGap;
  }
  mKeys.set(std::move(renumbered));
  mHighestKey = key - kKeyGap;
}

// move calls this after checkEntities and placeNewEntities, so each id has a key; copies of an id
// that end up side by side are kept once.
std::vector<AcDbObjectId> AcDbSortentsTable::inPresentOrder(const AcDbObjectIdArray& entityIds) const {
  std::vector<Placed> listed;
  listed.reserve(static_cast<std::size_t>(entityIds.length()));
  for (const AcDbObjectId& id : entityIds) {
    listed.push_back({id, *keyOf(id)});
  }
  std::sort(listed.begin(), listed.end(), [](const Placed& left, const Placed& right) { return left.key < right.key; });
  std::vector<AcDbObjectId> ordered;
  ordered.reserve(listed.size());
  for (const Placed& entry : listed) {
    if (ordered.empty() || ordered.back() != entry.id) {
      ordered.push_back(entry.id);
    }
  }
  return ordered;
}

Acad::ErrorStatus AcDbSortentsTable::checkEntities(const AcDbObjectIdArray& entityIds) const {
  // The first failing id decides the error: null, then not an entity of this block, then erased;
  // an empty array passes.
  for (const AcDbObjectId& id : entityIds) {
    if (id.isNull()) {
      return Acad::eNullObjectId;
    }
    const AcDbObject* entity = duvrak::db::residentObject(id);
    if (entity == nullptr || entity->ownerId() != mBlockId || AcDbEntity::cast(entity) == nullptr) {
      return Acad::eNotInBlock;
    }
    if (entity->isErased()) {
      return Acad::eWasErased;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::move(const AcDbObjectIdArray& entityIds, Placement placement,
                                          AcDbObjectId target) {
  assertReadEnabled();
  Acad::ErrorStatus status = checkEntities(entityIds);
  const bool relative = placement == Placement::Below || placement == Placement::Above;
  // The target is checked only for Below and Above, by the same rules as the moved entities.
  if (status == Acad::eOk && relative) {
    AcDbObjectIdArray targets;
    targets.append(target);
    status = checkEntities(targets);
  }
  if (status != Acad::eOk) {
    return status;
  }
  if (relative && entityIds.contains(target)) {
    return Acad::eInvalidInput;
  }
  // Opened for write only once every check has passed, so a rejected call changes nothing.
  assertWriteEnabled();
  placeNewEntities();
  // The moved entities keep their order among themselves.
  const std::vector<AcDbObjectId> moved = inPresentOrder(entityIds);
  if (moved.empty()) {
    return Acad::eOk;
  }
  const auto count = static_cast<OrderKey>(moved.size());
  if (!relative) {
    // Keys below the lowest or above the highest: only the moved entities change.
    OrderKey key = placement == Placement::Bottom ? mLowestKey - count * kKeyGap : mHighestKey + kKeyGap;
    for (const AcDbObjectId& id : moved) {
      setKey(id, key);
      key += kKeyGap;
    }
    return Acad::eOk;
  }
  // Keys between the target and its neighbour, the others left alone while the gap between them
  // has room; the whole order numbered afresh otherwise.
  const std::unordered_set<AcDbObjectId> moving(moved.begin(), moved.end());
  const OrderKey targetKey = *keyOf(target);
  OrderKey low = targetKey;
  OrderKey high = targetKey;
  bool bounded = false;
  // The nearest key on that side of the target's that a moved entity does not hold.
  const auto neighbour = [&](const Placed& entry) {
    if (moving.count(entry.id) != 0) return true;
    (placement == Placement::Above ? high : low) = entry.key;
    bounded = true;
    return false;
  };
  if (placement == Placement::Above) {
    mKeys.walkUpFrom(targetKey, neighbour);
  } else {
    mKeys.walkDownFrom(targetKey, neighbour);
  }
  if (!bounded) {
    (placement == Placement::Above ? high : low) += (placement == Placement::Above ? 1 : -1) * (count + 1) * kKeyGap;
  }
  // Here the step (high - low) / (count + 1) is at least 1 and every new key falls strictly
  // between the bounds; e.g. a gap of 2^32 and one moved entity gives low + 2^31.
  if (high - low > count) {
    const OrderKey step = (high - low) / (count + 1);
    OrderKey key = low;
    for (const AcDbObjectId& id : moved) {
      key += step;
      setKey(id, key);
    }
    return Acad::eOk;
  }
  // Lower keys draw first, so Below puts the moved entities just before the target and Above just
  // after it, then every key is spread afresh.
  std::vector<AcDbObjectId> order;
  order.reserve(mKeys.size());
  for (const Placed& entry : byKey(true)) {
    if (entry.id == target && placement == Placement::Below) {
      order.insert(order.end(), moved.begin(), moved.end());
    }
    if (moving.count(entry.id) == 0) {
      order.push_back(entry.id);
    }
    if (entry.id == target && placement == Placement::Above) {
      order.insert(order.end(), moved.begin(), moved.end());
    }
  }
  renumber(order);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& entityIds) {
  return move(entityIds, Placement::Bottom, {});
}

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& entityIds) {
  return move(entityIds, Placement::Top, {});
}

Acad::ErrorStatus AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& entityIds, AcDbObjectId target) {
  return move(entityIds, Placement::Below, target);
}

Acad::ErrorStatus AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& entityIds, AcDbObjectId target) {
  return move(entityIds, Placement::Above, target);
}

Acad::ErrorStatus AcDbSortentsTable::setRelativeDrawOrder(const AcDbObjectIdArray& entityIds) {
  assertReadEnabled();
  const Acad::ErrorStatus status = checkEntities(entityIds);
  if (status != Acad::eOk) {
    return status;
  }
  // Each entity may appear once, since each takes one of the places.
  std::unordered_set<AcDbObjectId> listed;
  for (const AcDbObjectId& id : entityIds) {
    if (!listed.insert(id).second) {
      return Acad::eInvalidInput;
    }
  }
  assertWriteEnabled();
  placeNewEntities();
  // The places the listed entities hold, filled in the order of the array.
  std::vector<OrderKey> places;
  places.reserve(listed.size());
  for (const AcDbObjectId& id : entityIds) {
    places.push_back(*keyOf(id));
  }
  // The keys the listed entities already hold go back out in the array's order, so only they swap
  // among themselves: a 10, b 30, c 20 listed as [b, a, c] become b 10, a 20, c 30.
  std::sort(places.begin(), places.end());
  std::vector<Placed> placed;
  placed.reserve(places.size());
  for (int index = 0; index < entityIds.length(); ++index) {
    placed.push_back({entityIds[index], places[static_cast<std::size_t>(index)]});
  }
  mKeys.set(std::move(placed));
  return Acad::eOk;
}

// The UInt8 argument is not used.
Acad::ErrorStatus AcDbSortentsTable::getRelativeDrawOrder(AcDbObjectIdArray& entityIds, Adesk::UInt8) const {
  assertReadEnabled();
  const Acad::ErrorStatus status = checkEntities(entityIds);
  if (status != Acad::eOk) {
    return status;
  }
  // The placed ones by key, then the others in the order they were added.
  std::vector<std::pair<OrderKey, AcDbObjectId>> placedListed;
  std::unordered_set<AcDbObjectId> unplacedListed;
  for (const AcDbObjectId& id : entityIds) {
    if (const OrderKey* key = keyOf(id)) {
      placedListed.emplace_back(*key, id);
    } else {
      unplacedListed.insert(id);
    }
  }
  std::sort(placedListed.begin(), placedListed.end());
  // Equal key and id pairs are dropped, so an id listed twice comes back once.
  placedListed.erase(std::unique(placedListed.begin(), placedListed.end()), placedListed.end());
  entityIds.setLogicalLength(0);
  for (const auto& [key, id] : placedListed) {
    entityIds.append(id);
  }
  // The unplaced follow in block list order, each once, just where drawOrder puts them.
  if (!unplacedListed.empty()) {
    for (const AcDbObjectId& id : unplacedEntities()) {
      if (unplacedListed.count(id) != 0) {
        entityIds.append(id);
      }
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& entityIds, Adesk::UInt8) const {
  assertReadEnabled();
  entityIds.setLogicalLength(0);
  // Empty when the block is not resident.
  for (const AcDbObjectId& id : drawOrder()) {
    entityIds.append(id);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second,
                                                                    bool& result) const {
  assertReadEnabled();
  if (!isDrawn(first) || !isDrawn(second) || residentBlock(mBlockId) == nullptr) {
    return Acad::eInvalidInput;
  }
  const OrderKey* firstPlaced = keyOf(first);
  const OrderKey* secondPlaced = keyOf(second);
  if (firstPlaced != nullptr && secondPlaced != nullptr) {
    result = *firstPlaced < *secondPlaced;
    return Acad::eOk;
  }
  // Only one placed: it draws first, since unplaced entities draw after every keyed one.
  if (firstPlaced != nullptr || secondPlaced != nullptr) {
    result = firstPlaced != nullptr;
    return Acad::eOk;
  }
  // Both added since the last change: the order they were added in.
  const std::vector<AcDbObjectId> unplaced = unplacedEntities();
  result = std::find(unplaced.begin(), unplaced.end(), first) < std::find(unplaced.begin(), unplaced.end(), second);
  return Acad::eOk;
}
