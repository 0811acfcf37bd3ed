// AcDbSortentsTable: the draw order of a block's entities, kept in the block's extension
// dictionary under "ACAD_SORTENTS" (AcDbBlockTableRecord::getSortentsTable). Entities not moved
// keep the order they were added in; new entities draw on top.
#pragma once

#include <vector>

#include "dbmain.h"
#include "duvrak/DrawOrderKeys.h"

class AcDbSortentsTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSortentsTable);
  DUVRAK_DB_COPYABLE(AcDbSortentsTable)

  AcDbSortentsTable();
  ~AcDbSortentsTable() override;

  // The block whose order this is.
  AcDbObjectId blockId() const;
  Acad::ErrorStatus setBlockId(AcDbObjectId blockId);

  // Move the entities below (to the bottom) or above (to the top) all others, keeping their order
  // among themselves. eNotInBlock when one is not the block's entity, eWasErased when one is
  // erased, eNullObjectId for a null id: nothing moves then.
  Acad::ErrorStatus moveToBottom(const AcDbObjectIdArray& entityIds);
  Acad::ErrorStatus moveToTop(const AcDbObjectIdArray& entityIds);
  // Below or above `target`, with the same refusals (also for the target).
  Acad::ErrorStatus moveBelow(const AcDbObjectIdArray& entityIds, AcDbObjectId target);
  Acad::ErrorStatus moveAbove(const AcDbObjectIdArray& entityIds, AcDbObjectId target);
  // Puts the entities in the order of the array within the places they hold now (the others keep
  // theirs): how a drawing file's order is brought back. The same refusals, and eInvalidInput for
  // an entity listed twice.
  Acad::ErrorStatus setRelativeDrawOrder(const AcDbObjectIdArray& entityIds);
  // Sorts the entities of the array into draw order; the same refusals.
  Acad::ErrorStatus getRelativeDrawOrder(AcDbObjectIdArray& entityIds, Adesk::UInt8 honorSortentsMask = 0) const;
  // The block's entities (not erased) from the bottom up.
  Acad::ErrorStatus getFullDrawOrder(AcDbObjectIdArray& entityIds, Adesk::UInt8 honorSortentsMask = 0) const;
  // eInvalidInput unless both are the block's entities.
  Acad::ErrorStatus firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second, bool& result) const;

 private:
  enum class Placement { Bottom, Top, Below, Above };
  // The place of an entity in the order: a lower key draws earlier. Keys need not be contiguous,
  // so that a move to the bottom or the top changes the keys of the moved entities only.
  using OrderKey = duvrak::db::DrawOrderKeys::Key;
  using Placed = duvrak::db::DrawOrderKeys::Entry;

  Acad::ErrorStatus checkEntities(const AcDbObjectIdArray& entityIds) const;
  Acad::ErrorStatus move(const AcDbObjectIdArray& entityIds, Placement placement, AcDbObjectId target);
  // Gives keys, above all others, to the block's entities added since the last change.
  void placeNewEntities();
  // The block's entities that hold no key yet, in the order they were added (erased ones too).
  std::vector<AcDbObjectId> unplacedEntities() const;
  bool isDrawn(AcDbObjectId id) const;
  // The key of an entity that holds one, or null.
  const OrderKey* keyOf(AcDbObjectId id) const { return mKeys.find(id); }
  // The placed entities by key (those no longer drawn too, when `drawnOnly` is false).
  std::vector<Placed> byKey(bool drawnOnly) const;
  // The entities that are drawn, from the bottom up.
  std::vector<AcDbObjectId> drawOrder() const;
  // The distinct entities of the array in their present order (all placed).
  std::vector<AcDbObjectId> inPresentOrder(const AcDbObjectIdArray& entityIds) const;
  void setKey(AcDbObjectId id, OrderKey key);
  // Renumbers the whole order as `order` lists it, the entities no longer drawn above it.
  void renumber(const std::vector<AcDbObjectId>& order);

  AcDbObjectId mBlockId;
  // Shared with the table's before-images: a move copies only the entries near the moved ones.
  duvrak::db::DrawOrderKeys mKeys;
  OrderKey mLowestKey = 0;  // no key is lower (nor, below, higher)
  OrderKey mHighestKey = 0;
  // How much of the block's entity list holds keys, and its last entry then: a list that no
  // longer starts the same way (taken back by an undo) is looked at whole again.
  std::size_t mPlacedListLength = 0;
  AcDbObjectId mLastPlacedListEntry;
};
