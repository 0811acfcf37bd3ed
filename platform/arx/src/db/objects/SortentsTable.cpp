#include "sorttab.h"

#include <algorithm>
#include <unordered_set>

#include "dbsymtb.h"
#include "duvrak/DatabaseContent.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject, 0, 0, 0, SORTENTSTABLE, ACAD);

AcDbSortentsTable::AcDbSortentsTable() = default;
AcDbSortentsTable::~AcDbSortentsTable() = default;

AcDbObjectId AcDbSortentsTable::blockId() const { return mBlockId; }

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId blockId) {
  if (AcDbBlockTableRecord::cast(duvrak::db::residentObject(blockId)) == nullptr) {
    return Acad::eWrongObjectType;
  }
  assertWriteEnabled();
  mBlockId = blockId;
  mOrder.clear();
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbSortentsTable::drawOrder() const {
  const auto* block = AcDbBlockTableRecord::cast(duvrak::db::residentObject(mBlockId));
  if (block == nullptr) {
    return {};
  }
  // The order of the last move, then the entities added since, each entity once.
  std::vector<AcDbObjectId> order;
  std::unordered_set<AcDbObjectId> placed;
  for (const AcDbObjectId& id : mOrder) {
    placed.insert(id);
  }
  for (const AcDbObjectId& id : mOrder) {
    if (!id.isErased() && duvrak::db::residentObject(id)->ownerId() == mBlockId) {
      order.push_back(id);
    }
  }
  for (const AcDbObjectId& id : block->entityIds()) {
    if (placed.count(id) == 0 && !id.isErased()) {
      order.push_back(id);
    }
  }
  return order;
}

Acad::ErrorStatus AcDbSortentsTable::checkEntities(const AcDbObjectIdArray& entityIds) const {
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
  if (status == Acad::eOk && relative) {
    AcDbObjectIdArray targets;
    targets.append(target);
    status = checkEntities(targets);
  }
  if (status != Acad::eOk) {
    return status;
  }
  std::unordered_set<AcDbObjectId> moving;
  for (const AcDbObjectId& id : entityIds) {
    moving.insert(id);
  }
  if (relative && moving.count(target) != 0) {
    return Acad::eInvalidInput;
  }
  // The moved entities keep their order among themselves.
  std::vector<AcDbObjectId> moved;
  std::vector<AcDbObjectId> others;
  for (const AcDbObjectId& id : drawOrder()) {
    (moving.count(id) != 0 ? moved : others).push_back(id);
  }
  auto insertAt = others.begin();
  switch (placement) {
    case Placement::Bottom:
      break;
    case Placement::Top:
      insertAt = others.end();
      break;
    case Placement::Below:
      insertAt = std::find(others.begin(), others.end(), target);
      break;
    case Placement::Above:
      insertAt = std::next(std::find(others.begin(), others.end(), target));
      break;
  }
  others.insert(insertAt, moved.begin(), moved.end());
  assertWriteEnabled();
  mOrder = std::move(others);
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
  std::unordered_set<AcDbObjectId> listed;
  for (const AcDbObjectId& id : entityIds) {
    if (!listed.insert(id).second) {
      return Acad::eInvalidInput;
    }
  }
  // The places the listed entities hold, filled in the order of the array.
  std::vector<AcDbObjectId> order = drawOrder();
  int next = 0;
  for (AcDbObjectId& place : order) {
    if (listed.count(place) != 0) {
      place = entityIds[next++];
    }
  }
  assertWriteEnabled();
  mOrder = std::move(order);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getRelativeDrawOrder(AcDbObjectIdArray& entityIds, Adesk::UInt8) const {
  assertReadEnabled();
  const Acad::ErrorStatus status = checkEntities(entityIds);
  if (status != Acad::eOk) {
    return status;
  }
  std::unordered_set<AcDbObjectId> listed;
  for (const AcDbObjectId& id : entityIds) {
    listed.insert(id);
  }
  entityIds.setLogicalLength(0);
  for (const AcDbObjectId& id : drawOrder()) {
    if (listed.count(id) != 0) {
      entityIds.append(id);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& entityIds, Adesk::UInt8) const {
  assertReadEnabled();
  entityIds.setLogicalLength(0);
  for (const AcDbObjectId& id : drawOrder()) {
    entityIds.append(id);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::firstEntityIsDrawnBeforeSecond(AcDbObjectId first,
                                                                    AcDbObjectId second,
                                                                    bool& result) const {
  assertReadEnabled();
  const std::vector<AcDbObjectId> order = drawOrder();
  const auto firstAt = std::find(order.begin(), order.end(), first);
  const auto secondAt = std::find(order.begin(), order.end(), second);
  if (firstAt == order.end() || secondAt == order.end()) {
    return Acad::eInvalidInput;
  }
  result = firstAt < secondAt;
  return Acad::eOk;
}
