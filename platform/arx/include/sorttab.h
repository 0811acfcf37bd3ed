// AcDbSortentsTable: the draw order of a block's entities, kept in the block's extension
// dictionary under "ACAD_SORTENTS" (AcDbBlockTableRecord::getSortentsTable). Entities not moved
// keep the order they were added in; new entities draw on top.
#pragma once

#include <vector>

#include "dbmain.h"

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
  Acad::ErrorStatus firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second,
                                                   bool& result) const;

 private:
  enum class Placement { Bottom, Top, Below, Above };

  Acad::ErrorStatus checkEntities(const AcDbObjectIdArray& entityIds) const;
  Acad::ErrorStatus move(const AcDbObjectIdArray& entityIds, Placement placement, AcDbObjectId target);
  std::vector<AcDbObjectId> drawOrder() const;

  AcDbObjectId mBlockId;
  std::vector<AcDbObjectId> mOrder;  // the order after the last move; later entities follow it
};
